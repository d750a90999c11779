#pragma once

#include <QImage>

namespace platform {

// A picture whose memory is mapped in one go, filled with `farbe`. A large picture the program
// draws on at once costs one fault per memory page when its pages come one at a time at the first
// touch; mapped at once they cost a fraction of that. Otherwise it is an ordinary QImage: its
// copies share or detach as usual, and the memory goes back when the last one goes. A null
// picture for a size that does not fit.
QImage VorbelegtesBild(int breite, int hoehe, QImage::Format format, QColor farbe);

}  // namespace platform
