// The exporter draws offscreen whatever the environment says: it never
// needs a display, and a desktop's QT_QPA_PLATFORM=xcb (or wayland) would
// make Qt abort where there is none.
#pragma once

// Call before the QGuiApplication is constructed.
void UseOffscreenPlatform();
