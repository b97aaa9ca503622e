#include "platform/pm/controls/container_sort.h"

#include "platform/pm/controls/container_fields.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace controls {

namespace {

constexpr std::size_t RunLength = 24; // runs sorted by insertion before merging

// Sorts the items with less, stably, in O(n log n) calls of less. Every index stays within
// bounds whatever less answers, so the items always end as a permutation of what they were.
template <class Less> void mergeSort(std::vector<std::uint32_t>& items, Less less) {
    const std::size_t n = items.size();
    for (std::size_t lo = 0; lo < n; lo += RunLength) {
        const std::size_t hi = std::min(n, lo + RunLength);
        for (std::size_t i = lo + 1; i < hi; ++i) {
            const std::uint32_t item = items[i];
            std::size_t j = i;
            for (; j > lo && less(item, items[j - 1]); --j)
                items[j] = items[j - 1];
            items[j] = item;
        }
    }
    std::vector<std::uint32_t> merged(n);
    for (std::size_t width = RunLength; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const std::size_t mid = std::min(n, lo + width), hi = std::min(n, lo + 2 * width);
            std::size_t a = lo, b = mid, out = lo;
            while (a < mid && b < hi)
                merged[out++] = less(items[b], items[a]) ? items[b++] : items[a++];
            while (a < mid)
                merged[out++] = items[a++];
            while (b < hi)
                merged[out++] = items[b++];
        }
        items.swap(merged);
    }
}

// The order sorted by less on the positions of the records in it.
template <class Less> void sortOrder(RecordTable& records, Less less) {
    const std::vector<RecordInfo*>& order = records.order();
    std::vector<std::uint32_t> positions(order.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i] = static_cast<std::uint32_t>(i);
    mergeSort(positions, less);
    std::vector<RecordInfo*> sorted(order.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        sorted[i] = order[positions[i]];
    records.reorder(std::move(sorted));
}

// The collation keys of a column's texts, one per record in order, in one block.
class CollationKeys {
public:
    CollationKeys(const std::vector<RecordInfo*>& order, const FIELDINFO& field) {
        starts_.reserve(order.size() + 1);
        std::string key(64, '\0');
        for (const RecordInfo* info : order) {
            PCSZ text = cellString(*info, field);
            starts_.push_back(bytes_.size());
            append(text ? text : "", key);
        }
        starts_.push_back(bytes_.size());
    }
    std::string_view operator[](std::uint32_t i) const {
        return {bytes_.data() + starts_[i], starts_[i + 1] - starts_[i]};
    }

private:
    void append(const char* text, std::string& key) {
        std::size_t n = std::strxfrm(key.data(), text, key.size());
        if (n != std::size_t(-1) && n >= key.size()) {
            key.resize(n + 1);
            n = std::strxfrm(key.data(), text, key.size());
        }
        // A text the collation cannot take keeps its bytes as its key.
        const std::string_view made = n == std::size_t(-1) || n >= key.size()
                                          ? std::string_view(text)
                                          : std::string_view(key.data(), n);
        bytes_.insert(bytes_.end(), made.begin(), made.end());
    }

    std::vector<char> bytes_;
    std::vector<std::size_t> starts_;
};

std::vector<ULONG> numbersOf(const std::vector<RecordInfo*>& order, const FIELDINFO& field) {
    std::vector<ULONG> numbers(order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        numbers[i] = cellNumber(*order[i], field);
    return numbers;
}

} // namespace

void sortRecords(RecordTable& records, PFNCNRSORT compare, PVOID storage, bool descending) {
    const std::vector<RecordInfo*>& order = records.order();
    sortOrder(records, [&](std::uint32_t a, std::uint32_t b) {
        const SHORT sign = compare(order[a]->record, order[b]->record, storage);
        return descending ? sign > 0 : sign < 0;
    });
}

void sortByKind(RecordTable& records, const FIELDINFO& field, bool descending) {
    const std::vector<RecordInfo*>& order = records.order();
    if ((field.flData & CFA_KINDMASK) == CFA_STRING) {
        const CollationKeys keys(order, field);
        sortOrder(records, [&](std::uint32_t a, std::uint32_t b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
        return;
    }
    const std::vector<ULONG> numbers = numbersOf(order, field);
    sortOrder(records, [&](std::uint32_t a, std::uint32_t b) {
        return descending ? numbers[b] < numbers[a] : numbers[a] < numbers[b];
    });
}

} // namespace controls
