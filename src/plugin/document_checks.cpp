/*
 * Asks the host's document about its permissions and the kind of its form.
 */
#include "plugin/document_checks.h"

#include "host/host_call.h"

namespace foliant {
namespace {

bool Grants(IDocument& document, Permission permission) {
  int32_t answer = 0;
  document.CheckPermission(PermissionTarget::Document, permission, 0, &answer);
  return answer == kPermissionGranted;
}

}  // namespace

bool MayConvert(IDocument& document) {
  // Both permissions are required; Export is not asked about once Copy is refused.
  return Grants(document, Permission::Copy) && Grants(document, Permission::Export);
}

bool HasXfaForm(IDocument& document) {
  const ComPtr<IDocForm> form = AskObject(document, &IDocument::GetDocForm);
  // A document without a form object counts as FormKind::None.
  const FormKind kind = form ? Ask(*form, &IDocForm::GetKind) : FormKind::None;
  return kind == FormKind::StaticXfa || kind == FormKind::DynamicXfa;
}

}  // namespace foliant
