// SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
// SPDX-License-Identifier: MIT

#include "TClientDataSet.h"

#include "DataPacketError.h"
#include "DataPacketReader.h"

namespace varn::platform {

namespace {

char16_t asciiLower(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// SQL engines fold unquoted names to one case; only ASCII letters fold,
// everything else is compared code unit for code unit.
bool sameFieldName(const QString &a, const QString &b)
{
    // Folding swaps one code unit for one code unit, so names of different lengths can never
    // match.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a.at(i).unicode()) != asciiLower(b.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

class TClientDataSet::Private
{
public:
    DataPacketContent content;
    // Stays within 0 .. content.rowCount, so with no rows it is past the last at once.
    qsizetype cursor = 0; // index of the current row; rowCount once past the last

    bool onRow() const { return cursor < content.rowCount; }
};

TClientDataSet::TClientDataSet(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
}

TClientDataSet::~TClientDataSet() = default;

void TClientDataSet::loadFromPacket(const QByteArray &packet)
{
    // Clearing first is what leaves the dataset empty when readDataPacket throws, since the
    // assignment below is then never reached. It also puts the cursor back on the first row.
    clear();
    d->content = readDataPacket(packet);
}

void TClientDataSet::clear()
{
    d->content = DataPacketContent();
    d->cursor = 0;
}

int TClientDataSet::recordCount() const
{
    // The narrowing loses nothing: the reader refuses a packet with more rows than an int can
    // count.
    return int(d->content.rowCount);
}

bool TClientDataSet::isEmpty() const
{
    return d->content.rowCount == 0;
}

int TClientDataSet::fieldCount() const
{
    return int(d->content.fields.size());
}

QStringList TClientDataSet::fieldNames() const
{
    return d->content.fields;
}

// Scans from the front, so where names differ only in ASCII case the first wins: with "ID" and
// "id", both spellings give 0.
int TClientDataSet::fieldIndex(const QString &name) const
{
    const QStringList &fields = d->content.fields;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (sameFieldName(fields.at(i), name))
            return int(i);
    }
    return -1;
}

int TClientDataSet::fieldByName(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw EDataPacketError(QStringLiteral("The dataset has no field named \"%1\"").arg(name));
    return index;
}

void TClientDataSet::first()
{
    d->cursor = 0;
}

void TClientDataSet::next()
{
    // Stopping at rowCount keeps recNo() at 0 and eof() true however often this is called past the
    // end.
    if (d->onRow())
        ++d->cursor;
}

bool TClientDataSet::eof() const
{
    return !d->onRow();
}

int TClientDataSet::recNo() const
{
    return d->onRow() ? int(d->cursor + 1) : 0;
}

void TClientDataSet::checkField(int field) const
{
    if (field < 0 || field >= fieldCount())
        throw EDataPacketError(
            QStringLiteral("Field index %1 is out of range: the dataset has %2 fields").arg(field).arg(fieldCount()));
}

QString TClientDataSet::asText(int field) const
{
    // Must come before the cursor check, whose message looks the field's name up by this index.
    checkField(field);
    if (!d->onRow())
        throw EDataPacketError(
            QStringLiteral("Field \"%1\" cannot be read: the dataset is past its last row").arg(d->content.fields.at(field)));
    // Cells lie row after row, and the reader has checked that each row has one cell per field.
    // With 5 fields, field 3 of the row at cursor 2 is cell 2 * 5 + 3 = 13.
    return d->content.cells[size_t(d->cursor * fieldCount() + field)].toText(d->content.textStore);
}

// Walks the rows by its own index, so the cursor neither matters nor moves.
PackedTexts TClientDataSet::texts(int field) const
{
    checkField(field);
    const DataPacketContent &content = d->content;
    std::vector<PackedTexts::Span> spans;
    spans.reserve(size_t(content.rowCount));
    // Cells of other kinds are written after the shared text: the one copy
    // of it is made only for a field that holds anything but text.
    QString buffer = content.textStore;
    for (qsizetype row = 0; row < content.rowCount; ++row) {
        const DataCell &cell = content.cells[size_t(row * fieldCount() + field)];
        if (const DataCell::Text *text = cell.text()) {
            // The offset holds in buffer too, because buffer starts with the whole text store and
            // only grows at its end.
            spans.push_back({text->offset, text->size});
        } else {
            const QString written = cell.toText(content.textStore);
            // The span is taken before the append, while buffer.size() is still where the text
            // will start. With a store of 10 units, an integer 42 gets {10, 2} and a null after it
            // {12, 0}.
            spans.push_back({buffer.size(), written.size()});
            buffer += written;
        }
    }
    return PackedTexts(std::move(buffer), std::move(spans));
}

} // namespace varn::platform
