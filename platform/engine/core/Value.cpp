/*
 * Implements the list and the ordered map of counted objects. Dictionary keeps entries in a vector
 * for their order and an index from key to position for lookup, and every change must keep the two
 * in step.
 */
#include "core/Value.h"

#include <algorithm>
#include <functional>

namespace engine {

void Array::insert(size_t index, Object* object) {
    // An index past the end appends: insert at 9 in a list of 3 lands at 3.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())), Ref<Object>(object));
}

void Array::removeAt(size_t index) {
    if (index < items_.size()) items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

void Array::remove(Object* object) {
    // Compares pointers, not boxed values, and removes the first match only.
    auto it = std::find_if(items_.begin(), items_.end(), [object](const Ref<Object>& r) { return r.get() == object; });
    if (it != items_.end()) items_.erase(it);
}

bool Array::contains(Object* object) const {
    return std::any_of(items_.begin(), items_.end(), [object](const Ref<Object>& r) { return r.get() == object; });
}

size_t Dictionary::KeyHash::operator()(const Key& key) const {
    if (const auto* i = std::get_if<int64_t>(&key)) return std::hash<int64_t>{}(*i);
    // Equality also compares which type the variant holds, so the integer 1 and the string "1" are
    // separate keys whatever their hashes.
    return std::hash<std::string>{}(std::get<std::string>(key)) ^ 0x9e3779b97f4a7c15ULL;
}

void Dictionary::set(const Key& key, Object* value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
        // Replacing a value keeps the key's place in the iteration order.
        entries_[it->second].value = value;
        return;
    }
    index_.emplace(key, entries_.size());
    entries_.push_back({key, Ref<Object>(value)});
}

Object* Dictionary::get(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : entries_[it->second].value.get();
}

void Dictionary::remove(const Key& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    const size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    // Entries behind the removed one moved down by one. With a, b, c at 0, 1, 2, removing b turns
    // c's 2 into 1. This walks the whole index, so removal costs time in proportion to the size.
    for (auto& [k, i] : index_) {
        if (i > at) --i;
    }
}

void Dictionary::clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace engine
