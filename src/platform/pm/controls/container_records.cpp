#include "platform/pm/controls/container_records.h"

#include <algorithm>
#include <new>

namespace controls {

namespace {
// Records start at this alignment, so that the owner's bytes can hold any value.
constexpr std::uint64_t RecordAlign = alignof(std::max_align_t);
// The most one CM_ALLOCRECORD hands out.
constexpr std::uint64_t MaxRecordBytes = std::uint64_t(1) << 20;
constexpr std::uint64_t MaxBlockBytes = std::uint64_t(1) << 31;
} // namespace

RECORDCORE* RecordTable::allocate(ULONG extra, ULONG count) {
    const std::uint64_t bytes = sizeof(RECORDCORE) + std::uint64_t(extra);
    const std::uint64_t stride = (bytes + RecordAlign - 1) / RecordAlign * RecordAlign;
    if (count == 0 || bytes > MaxRecordBytes || stride * count > MaxBlockBytes)
        return nullptr;
    Block block;
    try {
        block.memory = std::make_unique<std::byte[]>(stride * count); // zeroed
        block.infos.resize(count);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    block.stride = static_cast<std::uint32_t>(stride);
    block.live = count;
    RECORDCORE* previous = nullptr;
    for (ULONG i = 0; i < count; ++i) {
        auto* record = new (block.memory.get() + std::uint64_t(i) * stride) RECORDCORE{};
        record->cb = sizeof(RECORDCORE);
        block.infos[i].record = record;
        block.infos[i].bytes = static_cast<std::uint32_t>(bytes);
        if (previous)
            previous->preccNextRecord = record;
        previous = record;
    }
    RECORDCORE* first = block.infos.front().record;
    blocks_.emplace(reinterpret_cast<std::uintptr_t>(block.memory.get()), std::move(block));
    return first;
}

RecordInfo* RecordTable::find(const RECORDCORE* record) {
    const auto address = reinterpret_cast<std::uintptr_t>(record);
    auto it = blocks_.upper_bound(address);
    if (record == nullptr || it == blocks_.begin())
        return nullptr;
    Block& block = std::prev(it)->second;
    const std::uintptr_t offset = address - std::prev(it)->first;
    const std::size_t index = offset / block.stride;
    if (offset % block.stride != 0 || index >= block.infos.size() || block.infos[index].freed)
        return nullptr;
    return &block.infos[index];
}

void RecordTable::free(std::span<RecordInfo* const> records) {
    for (RecordInfo* info : records) {
        auto it = std::prev(blocks_.upper_bound(reinterpret_cast<std::uintptr_t>(info->record)));
        info->freed = true;
        if (--it->second.live == 0)
            blocks_.erase(it);
    }
}

void RecordTable::number() {
    if (positionsFresh_)
        return;
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i]->position = static_cast<std::uint32_t>(i);
    positionsFresh_ = true;
}

void RecordTable::numberRows() {
    if (rowsFresh_)
        return;
    rows_.clear();
    for (RecordInfo* info : order_) {
        info->row = info->hidden() ? -1 : static_cast<std::int32_t>(rows_.size());
        if (!info->hidden())
            rows_.push_back(info);
    }
    rowsFresh_ = true;
}

std::size_t RecordTable::positionOf(RecordInfo& info) {
    number();
    return info.position;
}

void RecordTable::insert(std::span<RecordInfo* const> records, std::size_t position) {
    if (position != order_.size())
        positionsFresh_ = false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i]->inserted = true;
        records[i]->position = static_cast<std::uint32_t>(position + i);
    }
    order_.insert(order_.begin() + static_cast<std::ptrdiff_t>(position), records.begin(),
                  records.end());
    rowsFresh_ = false;
}

void RecordTable::remove(std::span<RecordInfo* const> records) {
    for (RecordInfo* info : records)
        info->inserted = false;
    std::erase_if(order_, [](const RecordInfo* info) { return !info->inserted; });
    positionsFresh_ = false;
    rowsFresh_ = false;
}

void RecordTable::removeAll() {
    for (RecordInfo* info : order_)
        info->inserted = false;
    order_.clear();
    rows_.clear();
    positionsFresh_ = true;
    rowsFresh_ = true;
}

void RecordTable::reorder(std::vector<RecordInfo*> order) {
    order_ = std::move(order);
    positionsFresh_ = false;
    rowsFresh_ = false;
}

std::size_t RecordTable::rowCount() {
    numberRows();
    return rows_.size();
}

RecordInfo* RecordTable::rowAt(LONG row) {
    numberRows();
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)] : nullptr;
}

LONG RecordTable::rowOf(RecordInfo& info) {
    numberRows();
    return info.row;
}

RecordInfo* RecordTable::shownNear(std::size_t position) {
    for (std::size_t i = position; i < order_.size(); ++i) {
        if (!order_[i]->hidden())
            return order_[i];
    }
    for (std::size_t i = std::min(position, order_.size()); i-- > 0;) {
        if (!order_[i]->hidden())
            return order_[i];
    }
    return nullptr;
}

} // namespace controls
