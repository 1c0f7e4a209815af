#pragma once

#include <QString>
#include <Qt>
#include <vector>

namespace sheet {

// Keyboard entry on the sheet: which key writes which mark. A typed ball goes
// to the next ball bowled (the game's first open throw cell), a typed hit
// position to the next open hit cell.
struct MarkKey {
    Qt::Key key;
    QString mark;
};

// Keys that write a mark on their own: "X" strike, "/" spare, "1".."9",
// "-" miss, "G" gutter, "F" foul, and the hit positions "P", "B", "C", "[",
// "]". Letters are matched in either case.
const std::vector<MarkKey>& singleMarkKeys();
// The keys that complete a split after "S": "4".."8" the splits "d".."h".
const std::vector<MarkKey>& splitMarkKeys();
// The key that starts a split.
inline constexpr Qt::Key kSplitKey = Qt::Key_S;

// How a button's tooltip names the key of its mark ("X", "/", "S→4"); empty
// for a mark no key writes.
QString markKeyName(const QString& mark);

// What a key asks of the sheet.
enum class KeyAction {
    None,            // no meaning (or the "S" of a split, waiting for its count)
    Mark,            // write `mark` as the next ball (or hit position)
    EraseLastThrow,  // Backspace
    NextGame,        // PageDown
    PreviousGame,    // PageUp
};

struct KeyCommand {
    KeyAction action = KeyAction::None;
    QString mark;
    bool operator==(const KeyCommand&) const = default;
};

// Reads the keys typed on the sheet one by one. "S" waits for the split's
// count; the next key completes it, and any other key cancels the split and
// does nothing else. Keys held with Ctrl, Alt or Meta are not marks (they
// are shortcuts), and a modifier key alone changes nothing.
class MarkKeyReader {
  public:
    KeyCommand press(int key, Qt::KeyboardModifiers modifiers);
    bool splitPending() const { return splitPending_; }
    void cancel() { splitPending_ = false; }

  private:
    bool splitPending_ = false;
};

}  // namespace sheet
