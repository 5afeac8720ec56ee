#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "data/table/TableReader.h"

// Records in file order; duplicates are all kept and a look-up finds the first.
template <class Record>
class RowList {
public:
    void clear() { rows_.clear(); }
    void add(Record record) { rows_.push_back(std::move(record)); }
    const std::vector<Record>& all() const { return rows_; }
    std::vector<Record>& all() { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }

    template <class Match>
    const Record* first(Match match) const {
        for (const Record& row : rows_)
            if (match(row)) return &row;
        return nullptr;
    }
    template <class Match>
    std::vector<Record> every(Match match) const {
        std::vector<Record> found;
        for (const Record& row : rows_)
            if (match(row)) found.push_back(row);
        return found;
    }

private:
    std::vector<Record> rows_;
};

// Records by their integer key (Record::key()); a later record with the same key replaces the earlier one.
template <class Record>
class RowMap {
public:
    void clear() { rows_.clear(); }
    void add(Record record) {
        const int key = record.key();
        rows_.insert_or_assign(key, std::move(record));
    }
    const std::map<int, Record>& all() const { return rows_; }
    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    const Record* find(int key) const {
        const auto found = rows_.find(key);
        return found == rows_.end() ? nullptr : &found->second;
    }
    // The first record in key order that matches.
    template <class Match>
    const Record* first(Match match) const {
        for (const auto& [key, row] : rows_)
            if (match(row)) return &row;
        return nullptr;
    }
    template <class Match>
    std::vector<Record> every(Match match) const {
        std::vector<Record> found;
        for (const auto& [key, row] : rows_)
            if (match(row)) found.push_back(row);
        return found;
    }

private:
    std::map<int, Record> rows_;
};

// One table file and its records: what every manager is made of. Record::fromRow(row) builds a record from a row
// that passed the cell rule; a manager that joins or drops rows passes its own builder instead.
template <class Record, class Store = RowList<Record>>
class DataTable {
public:
    using Build = std::function<std::optional<Record>(const TableRow& row, int index)>;

    explicit DataTable(const TableSpec& spec) : spec_(spec) {}

    bool loadFromFile() { return arrayToData(TableReader::read(spec_)); }
    bool loadFromFile(const Build& build) { return arrayToData(TableReader::read(spec_), build); }
    bool arrayToData(const TableReader::Rows& rows) {
        return arrayToData(rows, [](const TableRow& row, int) { return std::optional<Record>(Record::fromRow(row)); });
    }
    bool arrayToData(const TableReader::Rows& rows, const Build& build) {
        return TableReader::convert(
            rows, spec_, [this] { store_.clear(); },
            [&](const TableRow& row, int index) {
                if (std::optional<Record> record = build(row, index)) store_.add(std::move(*record));
            });
    }

    void clear() { store_.clear(); }
    void add(Record record) { store_.add(std::move(record)); }
    const Store& store() const { return store_; }
    Store& store() { return store_; }
    const TableSpec& spec() const { return spec_; }

private:
    TableSpec spec_;
    Store store_;
};
