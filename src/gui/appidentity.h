#pragma once

namespace kz {

// The name the desktop entry is installed under, without ".desktop"; also
// the application id a Wayland compositor ties the window to its launcher by.
inline constexpr char kDesktopFileName[] = "io.github.kazumiru.kazumiru";
// The program's name, which is also both parts of the window's WM_CLASS on
// X11 and the desktop entry's StartupWMClass.
inline constexpr char kWindowClass[] = "kazumiru";

// Names the running application so that a taskbar ties its window to the
// desktop entry: the application name (the window class), the version and
// the desktop file name.
void setApplicationIdentity();

} // namespace kz
