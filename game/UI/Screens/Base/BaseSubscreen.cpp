/*
 * Toggles only the canvas, without safe area fitting or logging.
 */
#include "UI/Screens/Base/BaseSubscreen.h"

namespace UI::Screens {

void BaseSubscreen::Show() { SetCanvasEnabled(true); }

void BaseSubscreen::Hide() { SetCanvasEnabled(false); }

} // namespace UI::Screens
