// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#ifndef VARN_PLATFORM_TYPEAHEAD_H
#define VARN_PLATFORM_TYPEAHEAD_H

#include "SearchKeyIndex.h"

#include <QString>
#include <QStringView>

#include <utility>

namespace varn::platform {

class PackedTexts;

// Finding an item by typing, with the rules of Qt's own item views: typed
// characters extend a search text, which a pause starts afresh; a new text
// is looked for from the item after the current one, an extended one from
// the current item itself, and one character typed again and again ("xx")
// looks for that character from the next item on, so that typing the same
// letter moves on. Looking goes in list order and wraps round: the first
// item whose name, full pinyin or pinyin initials starts with the text
// (ASCII case ignored), else the first whose name or initials contain it,
// or whose full pinyin does from where one of its characters' readings
// begins (findInFullPinyin), so that a typo never lands across two readings.
//
// The pinyin keys are built when first needed: by the first search, or a
// slice at a time through buildSomeKeys() before it, never when the names
// come.
class TypeAhead
{
public:
    explicit TypeAhead(const PackedTexts &names);

    // Typed (or committed by an input method) text; afterPause when the
    // pause since the last character was longer than the keyboard's input
    // interval. Returns the item to make current, -1 for none found.
    int type(QStringView text, int current, bool afterPause);
    // Takes the last character back and looks again from the current item;
    // the search ends with its last character. Returns as type() does.
    int backspace(int current);
    void reset();

    const QString &text() const;
    bool isActive() const;

    // The characters of the item's name that the search text matches, as
    // (start, length); (0, 0) when it matches none of them.
    std::pair<qsizetype, qsizetype> matchedPart(int index) const;

    // After the names were cleared: the keys built so far are forgotten.
    void namesCleared();
    // Whether some names still lack their keys.
    bool keysPending() const;
    // Builds the keys of up to count more names ahead of a search.
    void buildSomeKeys(qsizetype count);

private:
    int find(QStringView wanted, int start);

    const PackedTexts &m_names;
    SearchKeyIndex m_keys;
    QString m_text;
};

} // namespace varn::platform

#endif
