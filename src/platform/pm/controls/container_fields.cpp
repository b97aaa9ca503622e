#include "platform/pm/controls/container_fields.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace controls {

namespace {
template <class T> T* orderPointer(USHORT order) {
    return reinterpret_cast<T*>(static_cast<std::uintptr_t>(order));
}

// The value of type T at offStruct of the record, when it lies inside it.
template <class T> bool readValue(const RecordInfo& record, const FIELDINFO& field, T& value) {
    if (std::uint64_t(field.offStruct) + sizeof(T) > record.bytes)
        return false;
    std::memcpy(&value, reinterpret_cast<const std::byte*>(record.record) + field.offStruct,
                sizeof(T));
    return true;
}

std::string decimal(ULONG value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}
} // namespace

FIELDINFO* FieldTable::allocate(ULONG count) {
    FIELDINFO* first = nullptr;
    FIELDINFO* previous = nullptr;
    for (ULONG i = 0; i < count; ++i) {
        auto field = std::make_unique<FIELDINFO>();
        field->cb = sizeof(FIELDINFO);
        if (previous)
            previous->pNextFieldInfo = field.get();
        else
            first = field.get();
        previous = field.get();
        allocated_.push_back(std::move(field));
    }
    return first;
}

bool FieldTable::allocatedHere(const FIELDINFO* field) const {
    return std::any_of(allocated_.begin(), allocated_.end(),
                       [field](const auto& mine) { return mine.get() == field; });
}

LONG FieldTable::indexOf(const FIELDINFO* field) const {
    for (std::size_t i = 0; i < inserted_.size(); ++i) {
        if (inserted_[i].field == field)
            return static_cast<LONG>(i);
    }
    return -1;
}

ULONG FieldTable::insert(FIELDINFO* first, const FIELDINFOINSERT* where) {
    if (where == nullptr || where->cFieldInfoInsert == 0)
        return 0;
    std::vector<Column> chain;
    FIELDINFO* field = first;
    for (ULONG i = 0; i < where->cFieldInfoInsert; ++i, field = field->pNextFieldInfo) {
        const bool repeated = std::any_of(chain.begin(), chain.end(),
                                          [field](const Column& c) { return c.field == field; });
        if (!allocatedHere(field) || isInserted(field) || repeated)
            return 0;
        chain.push_back({field, field->pTitleData ? field->pTitleData : ""});
    }
    std::size_t at = inserted_.size();
    if (where->pFieldInfoOrder == orderPointer<FIELDINFO>(CMA_FIRST))
        at = 0;
    else if (where->pFieldInfoOrder != orderPointer<FIELDINFO>(CMA_END)) {
        const LONG after = indexOf(where->pFieldInfoOrder);
        if (after < 0)
            return 0;
        at = static_cast<std::size_t>(after) + 1;
    }
    inserted_.insert(inserted_.begin() + static_cast<std::ptrdiff_t>(at), chain.begin(),
                     chain.end());
    return size();
}

FIELDINFO* FieldTable::query(const FIELDINFO* reference, USHORT order) const {
    if (inserted_.empty())
        return nullptr;
    if (order == CMA_FIRST)
        return inserted_.front().field;
    if (order == CMA_LAST)
        return inserted_.back().field;
    const LONG index = indexOf(reference);
    if (index < 0)
        return nullptr;
    const LONG next = order == CMA_NEXT ? index + 1 : order == CMA_PREV ? index - 1 : -1;
    return next >= 0 && next < LONG(inserted_.size()) ? inserted_[std::size_t(next)].field
                                                      : nullptr;
}

void FieldTable::copyTitles() {
    for (Column& column : inserted_)
        column.title = column.field->pTitleData ? column.field->pTitleData : "";
}

LONG FieldTable::shownCount() const {
    return static_cast<LONG>(std::count_if(inserted_.begin(), inserted_.end(), [](const Column& c) {
        return !(c.field->flData & CFA_INVISIBLE);
    }));
}

FIELDINFO* FieldTable::shownAt(LONG column) const {
    for (const Column& c : inserted_) {
        if (!(c.field->flData & CFA_INVISIBLE) && column-- == 0)
            return c.field;
    }
    return nullptr;
}

LONG FieldTable::shownIndexOf(const FIELDINFO* field) const {
    LONG shown = 0;
    for (const Column& c : inserted_) {
        if (c.field->flData & CFA_INVISIBLE)
            continue;
        if (c.field == field)
            return shown;
        ++shown;
    }
    return -1;
}

const std::string& FieldTable::titleOf(const FIELDINFO* field) const {
    static const std::string none;
    const LONG index = indexOf(field);
    return index < 0 ? none : inserted_[std::size_t(index)].title;
}

PCSZ cellString(const RecordInfo& record, const FIELDINFO& field) {
    PCSZ text = nullptr;
    return readValue(record, field, text) ? text : nullptr;
}

ULONG cellNumber(const RecordInfo& record, const FIELDINFO& field) {
    ULONG value = 0;
    return readValue(record, field, value) ? value : 0;
}

std::string cellText(const RecordInfo& record, const FIELDINFO& field) {
    const ULONG kind = field.flData & CFA_KINDMASK;
    if (kind == CFA_STRING) {
        PCSZ text = cellString(record, field);
        return text ? text : "";
    }
    if (kind != CFA_ULONG && kind != CFA_TIME)
        return "";
    const ULONG value = cellNumber(record, field);
    if (value == 0 && (field.flData & CFA_BLANKZERO))
        return "";
    if (kind != CFA_TIME)
        return decimal(value);
    const std::string seconds = decimal(value % 60);
    return decimal(value / 60) + (seconds.size() < 2 ? ":0" : ":") + seconds;
}

} // namespace controls
