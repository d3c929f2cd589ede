#pragma once
// What a resident program shows when its hot key is pressed. It draws into
// an 80 x 25 video memory of its own; the resident host sends the cells it
// changed to the terminal and, when it pops down, puts back the program
// underneath from its model of that program's screen.
#include "platform/terminal/key.h"
#include "platform/terminal/video.h"

namespace finovar {

class PopUp {
 public:
  virtual ~PopUp() = default;
  // The cells the pop-up covers; the host puts them back when it pops down.
  virtual Rect area() const = 0;
  // The hot key was pressed: save the area and draw.
  virtual void open(VideoMemory& video) = 0;
  // A key while the pop-up stands; false when it pops down (the area of
  // `video` is then put back as it was).
  virtual bool key(Key key, VideoMemory& video) = 0;
};

}  // namespace finovar
