/*
 * Turns key presses on the sheet into mark writes and commands, and names keys for tooltips. Two
 * tables serve both directions. singleMarkKeys maps a key straight to its mark, and splitMarkKeys
 * maps the key after kSplitKey to a split glyph. MarkKeyReader::press holds the only state:
 * splitPending_ carries an "S" over to the next key.
 */
#include "sheet/MarkKeys.h"

#include "sheet/Marks.h"

namespace sheet {

const std::vector<MarkKey>& singleMarkKeys() {
    // Built once on first call; lookups scan in order and take the first match.
    static const std::vector<MarkKey> keys = {
        {Qt::Key_X, glyph::kStrike},
        {Qt::Key_Slash, glyph::kSpare},
        {Qt::Key_1, glyph::count(1)},
        {Qt::Key_2, glyph::count(2)},
        {Qt::Key_3, glyph::count(3)},
        {Qt::Key_4, glyph::count(4)},
        {Qt::Key_5, glyph::count(5)},
        {Qt::Key_6, glyph::count(6)},
        {Qt::Key_7, glyph::count(7)},
        {Qt::Key_8, glyph::count(8)},
        {Qt::Key_9, glyph::count(9)},
        {Qt::Key_Minus, glyph::kMiss},
        {Qt::Key_G, glyph::kGutter},
        {Qt::Key_F, glyph::kFoul},
        {Qt::Key_P, glyph::kPocket},
        {Qt::Key_B, glyph::kBrooklyn},
        {Qt::Key_C, glyph::kCenter},
        {Qt::Key_BracketLeft, glyph::kMissLeft},
        {Qt::Key_BracketRight, glyph::kMissRight},
    };
    return keys;
}

const std::vector<MarkKey>& splitMarkKeys() {
    // These key codes are also counts in the single table, so they mean a split only while a split
    // is pending.
    static const std::vector<MarkKey> keys = {
        {Qt::Key_4, glyph::split(4)}, {Qt::Key_5, glyph::split(5)}, {Qt::Key_6, glyph::split(6)},
        {Qt::Key_7, glyph::split(7)}, {Qt::Key_8, glyph::split(8)},
    };
    return keys;
}

namespace {
// The character a key code stands for: the key codes of printable keys are
// their (upper-case) characters.
QString keyText(Qt::Key key) {
    // For example Qt::Key_BracketLeft gives "[" and Qt::Key_X gives "X".
    return QString(QChar(static_cast<char16_t>(key)));
}

bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true;
        default:
            return false;
    }
}

QString find(const std::vector<MarkKey>& keys, int key) {
    for (const MarkKey& k : keys) {
        if (k.key == key) return k.mark;
    }
    return {};
}
}  // namespace

QString markKeyName(const QString& mark) {
    for (const MarkKey& k : singleMarkKeys()) {
        if (k.mark == mark) return keyText(k.key);
    }
    for (const MarkKey& k : splitMarkKeys()) {
        // A split is named by both its keys; for example split(4) gives "S→4".
        if (k.mark == mark) return keyText(kSplitKey) + u'→' + keyText(k.key);
    }
    return {};
}

KeyCommand MarkKeyReader::press(int key, Qt::KeyboardModifiers modifiers) {
    // Returns before the split flag is touched, so a Shift pressed between "S" and its count keeps
    // the split waiting; the shortcut check on the next line does the same.
    if (isModifierKey(key)) return {};
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
    if (splitPending_) {
        // Cleared first so that any key other than a split count cancels the split; a second "S"
        // arms it again.
        splitPending_ = false;
        if (key == kSplitKey) {
            splitPending_ = true;
            return {};
        }
        const QString split = find(splitMarkKeys(), key);
        if (split.isEmpty()) return {};
        return {KeyAction::Mark, split};
    }
    switch (key) {
        case kSplitKey:
            splitPending_ = true;
            return {};
        case Qt::Key_Backspace:
            return {KeyAction::EraseLastThrow, {}};
        case Qt::Key_PageDown:
            return {KeyAction::NextGame, {}};
        case Qt::Key_PageUp:
            return {KeyAction::PreviousGame, {}};
        default:
            break;
    }
    const QString mark = find(singleMarkKeys(), key);
    if (mark.isEmpty()) return {};
    return {KeyAction::Mark, mark};
}

}  // namespace sheet
