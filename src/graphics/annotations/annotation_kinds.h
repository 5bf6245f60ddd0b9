#pragma once

#include "host/host_call.h"
#include "host/host_links.h"

namespace foliant {

/// The atoms of the kinds of annotations and actions that get a treatment of their own.
struct AnnotationKinds {
  Atom highlight = Intern("Highlight");
  Atom popup = Intern("Popup");
  Atom link = Intern("Link");
  Atom uri = Intern("URI");

 private:
  static Atom Intern(const char* name) {
    Atom atom = 0;
    Answered(HostLinks::AtomLib()->GetAtom(name, &atom));
    return atom;
  }
};

}  // namespace foliant
