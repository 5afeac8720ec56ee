/*
 * Stores the conversation lines in the order they were added and finds them by id; a chain is
 * walked by looking up each next id in turn, and ends where an id has no line.
 */
#include "story/DialogMgr.h"

#include <set>

#include "core/Log.h"

DialogMgr* DialogMgr::instance() {
    static DialogMgr mgr;
    return &mgr;
}

void DialogMgr::addDialog(DialogInfo* record) {
    if (record) records_.emplace_back(record);
}

DialogInfo* DialogMgr::getDialogInfo(int id) const {
    // A linear search: of two lines with the same id, the one added first is found.
    for (const auto& record : records_) {
        if (record->id == id) return record.get();
    }
    return nullptr;
}

std::string DialogMgr::getDialog(int id) const {
    const DialogInfo* record = getDialogInfo(id);
    return record ? record->dialog : std::string();
}

std::optional<DialogMgr::Chain> DialogMgr::getDialogs(int id) const {
    DialogInfo* record = getDialogInfo(id);
    if (!record) return std::nullopt;
    Chain chain;
    std::set<const DialogInfo*> taken;
    while (record && taken.insert(record).second) {
        chain.emplace_back(record);
        record = getDialogInfo(record->nextId);
    }
    return chain;
}

std::string DialogMgr::getdialogAppendingString(int id) const {
    const auto chain = getDialogs(id);
    if (!chain) {
        engine::log("getdialogAppendingString error: strArray is nil");
        return {};
    }
    std::string text;
    for (const auto& record : *chain) text += record->dialog + "\n";
    return text;
}

void DialogMgr::print() const {
    std::string text = "\n";
    for (const auto& record : records_) text += record->description() + "\n";
    text += "\n";
    engine::logDebug("%s", text.c_str());
}
