#pragma once
// The menus of the suite: a highlighted bar (0 on 7) walks over the items of
// a mask, each item a one-position field of the engine that sits on its
// text. F1/Down and F2/Up move the bar (wrapping around at both ends); any
// key that takes the field (Enter, a letter) chooses the item under the bar.
// What ESC does is the menu's own: in the bank program and GARVEL it moves the bar to
// the last item, in a program started from there it leaves the menu at once.
#include <span>
#include <string>

#include "program/entry_session.h"
#include "platform/terminal/cp437.h"

namespace finovar {

enum class MenuEscape { ToLastItem, Leaves };

// What the bar ended on: an item (its index), ESC (with MenuEscape::Leaves),
// or the user asked the program to end (a signal).
struct MenuChoice {
  enum Kind { Item, Escape, EndRequested } kind;
  int item = -1;
};

// `Item` has `row`, `text` (UTF-8) and `descriptor` (the one-position field
// on the item). The bar starts on item `first`.
template <typename Item>
MenuChoice chooseMenuItem(EntrySession& s, std::span<const Item> items, int column, MenuEscape escape, int first = 0) {
  const int count = static_cast<int>(items.size());
  VideoMemory& v = s.host.video;
  int current = first;
  for (;;) {
    if (s.host.terminal.endRequested()) return {MenuChoice::EndRequested};
    const Item& item = items[current];
    const std::string text = cp437(item.text);
    v.writeAt(item.row, column, text, makeAttr(0, 7));
    const ExitCode code = s.field(item.descriptor, "");
    v.writeAt(item.row, column, text, v.attribute());
    if (s.host.terminal.endRequested()) return {MenuChoice::EndRequested};
    if (code == ExitCode::Duplicate) {
      current = (current + 1) % count;
    } else if (code == ExitCode::Back) {
      current = (current + count - 1) % count;
    } else if (code == ExitCode::Escape) {
      if (escape == MenuEscape::Leaves) return {MenuChoice::Escape};
      current = count - 1;
    } else {
      return {MenuChoice::Item, current};
    }
  }
}

}  // namespace finovar
