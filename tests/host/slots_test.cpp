/*
 * Pins the layout of the host's interfaces by comparing the slot of the last method in each with
 * an agreed number. Virtual calls go by position in a table and not by name, so a declaration that
 * is out of step still compiles and then calls another method. SlotOf reads the position out of a
 * method pointer, LAST_METHOD pairs it with the name and the agreed number, and the test compares
 * the pairs. Nothing is called and no object is created.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "host/annotation.h"
#include "host/application.h"
#include "host/commands.h"
#include "host/content.h"
#include "host/content_services.h"
#include "host/controls.h"
#include "host/converter.h"
#include "host/dialog.h"
#include "host/document.h"
#include "host/events.h"
#include "host/files.h"
#include "host/graphic_state.h"
#include "host/libraries.h"
#include "host/operation.h"
#include "host/option_tree.h"
#include "host/page_text.h"
#include "host/plugin.h"
#include "host/progress.h"
#include "host/quad_list.h"
#include "host/selection.h"

namespace foliant {
namespace {

/// A pointer to a virtual method holds its offset in the table, in bytes; on some processors with a
/// mark in the lowest bit.
template <typename Method>
size_t SlotOf(Method method) {
  // The first of the pointer's two words holds the offset. Slot 3 with pointers of 8 bytes is
  // offset 24, or 25 with the mark, and the division gives 3 for both. The method has to be
  // virtual, as for others this word is the address of the code. bit_cast demands equal sizes, so
  // a platform whose method pointers are not two words long fails to compile here.
  return std::bit_cast<std::array<size_t, 2>>(method)[0] / sizeof(void*);
}

// The fields are filled by position in LAST_METHOD and unpacked in the same order by the loop of
// the test, so the three places have to change together.
struct Placement {
  const char* method;
  // Counted from zero, as the compiler laid out the declaration.
  size_t slot;
  // Counted from zero too: after the three methods of IUnknown, the next one has slot 3.
  size_t agreed;
};

// A macro, because the name is needed both as text for the failure message and as a method to take
// the address of. An overloaded method does not work here, since its address would be ambiguous.
#define LAST_METHOD(method, slot) \
  Placement { #method, SlotOf(&method), slot }

// A method or a gap too many or too few anywhere in an interface moves its last method.
TEST(HostInterfaces, EndAtTheAgreedSlots) {
  // A row fixes how many entries come before the method it names. When a method is added at the
  // end of an interface, the row has to name the new one, or the addition goes unchecked. If one
  // entry were lost anywhere before IRegisteredDocument::GetFile, its slot would be 80 instead of
  // 81.
  const Placement placements[] = {
      LAST_METHOD(IAction::GetKind, 3),
      LAST_METHOD(IUriAction::GetUri, 3),
      LAST_METHOD(IActionList::GetItem, 4),
      LAST_METHOD(IAnnotColor::GetRgb, 4),
      LAST_METHOD(IAnnotData::GetContents, 4),
      LAST_METHOD(IMarkupAnnot::GetAuthor, 3),
      LAST_METHOD(IHighlightAnnot::GetQuads, 4),
      LAST_METHOD(IRedactSupport::SetQuads, 33),
      LAST_METHOD(IAnnotForm::GetBBox, 30),
      LAST_METHOD(IReferencedObject::GetForm, 3),
      LAST_METHOD(IAnnotHandler::GetAppearance, 3),
      LAST_METHOD(IAnnot::SetData, 27),
      LAST_METHOD(IAnnotList::Clear, 10),
      LAST_METHOD(IRegisteredDocument::GetFile, 81),
      LAST_METHOD(IHostRequest::Run, 3),
      LAST_METHOD(IHostApp::GetTextTransform, 186),
      LAST_METHOD(IImageList::Append, 10),
      LAST_METHOD(ICommand::SetKeyTip, 42),
      LAST_METHOD(ICommandList::CreateCommand, 11),
      LAST_METHOD(ICommandManager::Invalidate, 10),
      LAST_METHOD(ICommandItem::FindItem, 26),
      LAST_METHOD(ICommandBar::InsertItem, 45),
      LAST_METHOD(IApplicationMenu::GetItems, 42),
      LAST_METHOD(IDocumentView::GetSelection, 16),
      LAST_METHOD(IFrame::GetActiveView, 25),
      LAST_METHOD(ICmdHandler::Execute, 7),
      LAST_METHOD(IImage::GetMask, 7),
      LAST_METHOD(ITextObject::GetMatrix, 4),
      LAST_METHOD(IContentItem::GetOptionalContent, 45),
      LAST_METHOD(IItemList::GetItem, 4),
      LAST_METHOD(IContentObject::GetContext, 29),
      LAST_METHOD(IForm::OpenContent, 13),
      LAST_METHOD(IContentFilter::Include, 3),
      LAST_METHOD(IContentBuilder::GetAnnotFlags, 29),
      LAST_METHOD(IContentServices::ListItemPaths, 19),
      LAST_METHOD(ICoreLib::CreateClipRegion, 46),
      LAST_METHOD(IControl::SetFocus, 72),
      LAST_METHOD(INumberValue::SetAllowedCharacters, 19),
      LAST_METHOD(INumberEdit::SetNumber, 14),
      LAST_METHOD(IListControl::InsertItem, 31),
      LAST_METHOD(IDialogSite::SetCheck, 32),
      LAST_METHOD(IConverter::Convert, 13),
      LAST_METHOD(IControlNames::GetId, 42),
      LAST_METHOD(IUiContext::GetNames, 11),
      LAST_METHOD(IDialog::End, 81),
      LAST_METHOD(IDialogEvent::GetRecord, 7),
      LAST_METHOD(IDialogHandler::AfterEvent, 10),
      LAST_METHOD(IClipRegion::Close, 9),
      LAST_METHOD(IPage::GetAnnots, 47),
      LAST_METHOD(IPageList::GetPage, 4),
      LAST_METHOD(IDocFont::GetAltName, 4),
      LAST_METHOD(IDocForm::GetKind, 10),
      LAST_METHOD(IDocSourceInfo::GetName, 9),
      LAST_METHOD(IDocument::GetSourceInfo, 79),
      LAST_METHOD(IEventListener::OnEvent, 7),
      LAST_METHOD(IEventServer::Subscribe, 12),
      LAST_METHOD(ICmdLayoutEvent::IsRibbon, 22),
      LAST_METHOD(IContextMenuEvent::GetItems, 16),
      LAST_METHOD(IFileItem::GetFileSystem, 3),
      LAST_METHOD(IFileSystem::Delete, 29),
      LAST_METHOD(IFileSysLib::CopyStream, 17),
      LAST_METHOD(IFileChoice::GetItem, 7),
      LAST_METHOD(IHostColor::GetColorRef, 7),
      LAST_METHOD(IColorState::GetStrokeColor, 8),
      LAST_METHOD(IClip::GetNext, 61),
      LAST_METHOD(IGraphicState::GetClip, 19),
      LAST_METHOD(ISoftMask::IsNone, 3),
      LAST_METHOD(IExtGState::GetSoftMask, 40),
      LAST_METHOD(IAtomLib::GetAtom, 11),
      LAST_METHOD(ITextValue::SetStoredText, 12),
      LAST_METHOD(IServicesLib::UndoTransform, 52),
      LAST_METHOD(IUiLib::GetCommandManager, 70),
      LAST_METHOD(ILanguageList::GetItem, 4),
      LAST_METHOD(IObjectWrapper::GetOptions, 9),
      LAST_METHOD(IOperation::GetParamObject, 12),
      LAST_METHOD(IExportOperation::QueryParamObject, 21),
      LAST_METHOD(IOperationSite::RunWithContext, 4),
      LAST_METHOD(IOperationFactory::CreateConvertOperation, 3),
      LAST_METHOD(HostValue::HasChild, 59),
      LAST_METHOD(IOptionTree::GetRoot, 7),
      LAST_METHOD(ITextBlock::GetMatrix, 6),
      LAST_METHOD(IPageText::GetRangeBox, 31),
      LAST_METHOD(ITextParams::SetMode, 11),
      LAST_METHOD(IPlugin::PrepareUnload, 20),
      LAST_METHOD(IProgress::IsCancelled, 16),
      LAST_METHOD(IQuadList::Insert, 12),
      LAST_METHOD(ISelection::IsEmpty, 10),
      LAST_METHOD(IIndexList::GetCount, 9),
      LAST_METHOD(IPageRangeSelection::GetPages, 30),
      LAST_METHOD(IAreaSelection::GetRect, 31),
      LAST_METHOD(ISelectedText::GetPageIndex, 14),
      LAST_METHOD(ITextSelection::GetCount, 32),
      LAST_METHOD(ISelectedContent::GetIndex, 6),
      LAST_METHOD(IContentSelection::GetCount, 32),
      LAST_METHOD(IAnnotSelection::GetAnnots, 30),
  };
  // The expectation is not fatal, so one run lists the interfaces that moved, each by the name of
  // its method. The distance between the two numbers tells how many entries are missing or too
  // many.
  for (const auto& [method, slot, agreed] : placements) EXPECT_EQ(slot, agreed) << method;
}

}  // namespace
}  // namespace foliant
