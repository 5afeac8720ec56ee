/*
 * Gives plain values and collections the common counted base, so they can stand wherever an Object
 * pointer is expected. Array and Dictionary hold each element through a Ref: adding retains it,
 * removing or clearing releases it. Lookups hand back borrowed pointers, valid only while some
 * holder remains.
 */
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/Ref.h"

namespace engine {

// Boxed plain values, for the places (user objects, notification payloads, parsed JSON and plists) that hold objects.
template <class T>
class Boxed : public Object {
public:
    explicit Boxed(T value = T{}) : value_(std::move(value)) {}
    // The returned Ref is the box's first holder; if nothing else takes the box, it dies with that
    // Ref.
    static Ref<Boxed> create(T value) { return make<Boxed>(std::move(value)); }
    const T& value() const { return value_; }
    void setValue(T value) { value_ = std::move(value); }

private:
    T value_;
};

using Integer = Boxed<int64_t>;
using Float = Boxed<float>;
using Double = Boxed<double>;
using Bool = Boxed<bool>;
using String = Boxed<std::string>;

// An ordered list of counted objects.
class Array : public Object {
public:
    static Ref<Array> create() { return make<Array>(); }
    // Null is accepted and takes up a slot that count() includes.
    void add(Object* object) { items_.emplace_back(object); }
    void insert(size_t index, Object* object);
    void removeAt(size_t index);
    void remove(Object* object);
    void clear() { items_.clear(); }
    // Null means either an index past the end or a slot that holds null; compare with count() to
    // tell them apart.
    Object* at(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(Object* object) const;
    // These are the vector's own iterators, so adding or removing inside a loop can invalidate
    // them.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<Ref<Object>> items_;
};

// A map of int or string keys to counted objects, iterated in the order keys were first inserted.
class Dictionary : public Object {
public:
    using Key = std::variant<int64_t, std::string>;
    struct Entry {
        Key key;
        Ref<Object> value;
    };

    static Ref<Dictionary> create() { return make<Dictionary>(); }
    void set(const Key& key, Object* value);
    Object* get(const Key& key) const;
    template <class T>
    T* getAs(const Key& key) const {
        // Null when the key is absent or the value is of another class. Nothing is converted: an
        // Integer asked for as a String gives null.
        return dynamic_cast<T*>(get(key));
    }
    // Also true for a key stored with a null value, for which get() returns null.
    bool contains(const Key& key) const { return index_.count(key) != 0; }
    void remove(const Key& key);
    void clear();
    size_t count() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    std::vector<Entry> entries_;
    // Position of each key in entries_; both containers have the same number of elements between
    // calls.
    std::unordered_map<Key, size_t, KeyHash> index_;
};

}  // namespace engine
