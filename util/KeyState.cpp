// The Escape key's live state, asked of whatever the front end installed.
#include <kesmo/util/MyFunc.h>

namespace {
kesmo::EscKeyStateFunction escKeyState = nullptr;
}  // namespace

void kesmo::SetEscKeyStateFunction(EscKeyStateFunction fn) { escKeyState = fn; }

bool EscPressed() { return escKeyState != nullptr && escKeyState(); }
