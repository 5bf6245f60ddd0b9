#pragma once

#include <span>
#include <string_view>

#include "host/host_atoms.h"
#include "job/output_kind.h"

namespace foliant {

class Job;

/// An atom whose value is only known once the host has interned it.
using AtomField = Atom HostAtoms::*;

/// All that tells the three formats apart on the host's side.
struct OutputFormat {
  OutputKind kind;
  const char16_t* extension;
  const char16_t* mask;
  const char16_t* mimeType;
  const char16_t* typeName;
  const char16_t* title;
  AtomField filterText;

  const char16_t* converterId;
  AtomField operation;

  /// Two roots of the options schema: what the host stores, and an operation's parameters.
  const char16_t* optionsRoot;
  const char16_t* operationRoot;
  /// The keys of `optionsRoot`.
  std::span<const char16_t* const> optionKeys;
  const char16_t* dialogLayout;

  HRESULT (*writePackage)(Job& job);
};

/// In the order of their registration.
std::span<const OutputFormat> AllFormats();
const OutputFormat& FormatOf(OutputKind kind);

}  // namespace foliant
