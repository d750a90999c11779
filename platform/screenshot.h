#pragma once
// A picture of a window for problem reports.

#include <string>
#include <vector>

class QWidget;

namespace platform {

// The window as it stands on the screen, brought to the front and repainted first, with the
// lines written on it (bold Arial, 20 pixels, black, from (20, 40) down, 30 pixels apart),
// encoded as JPEG. Empty when the window is hidden or minimised or no picture can be had.
std::vector<unsigned char> windowPictureJpeg(QWidget& window, const std::vector<std::string>& lines);

}  // namespace platform
