// The records of a container: the memory it hands out (CM_ALLOCRECORD), the order of the
// inserted ones and the rows (the inserted records not hidden). Internal to controls/.
//
// Records are allocated in blocks, one per CM_ALLOCRECORD; a block goes when its last record
// is freed. A record pointer from the owner is looked up among the blocks (a search by
// address, so a pointer the container never handed out is refused, not followed). Positions
// in the order and rows are numbered again lazily after a change, so a batch insertion,
// removal, sort or filter costs one pass over the records.
#pragma once

#include "platform/pm/container.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace controls {

// What the container knows of one record it allocated.
struct RecordInfo {
    RECORDCORE* record = nullptr; // its memory: the header, then the owner's bytes
    std::uint32_t bytes = 0;      // the size of that memory
    std::uint32_t position = 0;   // its index in the order, while inserted (when numbered)
    std::int32_t row = -1;        // its row while shown, -1 while hidden (when numbered)
    bool inserted = false;
    bool freed = false;

    bool hidden() const { return (record->flRecordAttr & CRA_FILTERED) != 0; }
    bool selected() const { return (record->flRecordAttr & CRA_SELECTED) != 0; }
};

class RecordTable {
public:
    RecordTable() = default;
    RecordTable(const RecordTable&) = delete;
    RecordTable& operator=(const RecordTable&) = delete;

    // count zeroed records with `extra` bytes of the owner's each, chained through
    // preccNextRecord; nullptr when count is 0 or the memory cannot be had.
    RECORDCORE* allocate(ULONG extra, ULONG count);
    // The info of a record allocated here and not freed, or nullptr.
    RecordInfo* find(const RECORDCORE* record);
    // Frees records that are not inserted (each given once).
    void free(std::span<RecordInfo* const> records);

    // The inserted records in order, hidden ones too.
    std::size_t size() const { return order_.size(); }
    RecordInfo* at(std::size_t position) const {
        return position < order_.size() ? order_[position] : nullptr;
    }
    std::size_t positionOf(RecordInfo& info);
    // Inserts records (not inserted, each given once) before position (<= size()).
    void insert(std::span<RecordInfo* const> records, std::size_t position);
    // Takes inserted records out of the order (each given once).
    void remove(std::span<RecordInfo* const> records);
    // Takes every record out of the order.
    void removeAll();
    // Replaces the order by a permutation of it.
    void reorder(std::vector<RecordInfo*> order);
    const std::vector<RecordInfo*>& order() const { return order_; }

    // The rows: inserted records not hidden, in order.
    std::size_t rowCount();
    RecordInfo* rowAt(LONG row);
    // The row of a shown record, -1 for a hidden one.
    LONG rowOf(RecordInfo& info);
    // The shown record at the row nearest to position (after it first), or nullptr: where a
    // cursor goes when its record is removed or hidden.
    RecordInfo* shownNear(std::size_t position);
    // Which records are hidden changed (CRA_FILTERED).
    void rowsChanged() { rowsFresh_ = false; }

private:
    struct Block {
        std::unique_ptr<std::byte[]> memory;
        std::uint32_t stride = 0; // bytes from one record to the next
        std::vector<RecordInfo> infos;
        std::size_t live = 0; // records not freed
    };
    void number();
    void numberRows();

    std::map<std::uintptr_t, Block> blocks_; // by the address of their memory
    std::vector<RecordInfo*> order_;
    std::vector<RecordInfo*> rows_;
    bool positionsFresh_ = true;
    bool rowsFresh_ = true;
};

} // namespace controls
