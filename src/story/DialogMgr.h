#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "story/DialogInfo.h"

// The NPC conversation lines of the current town, as the server sends them with the city, and the chains they
// form by their next ids.
//
// The server's next ids may lead back into a chain; a walk stops at the first line it has already taken, so a
// looping chain is shown once instead of hanging the game.
class DialogMgr {
public:
    using Chain = std::vector<engine::Ref<DialogInfo>>;

    static DialogMgr* instance();

    void addDialog(DialogInfo* record);
    void clean() { records_.clear(); }
    DialogInfo* getDialogInfo(int id) const;
    std::string getDialog(int id) const;
    // The chain from that id in chain order; none when the id has no line.
    std::optional<Chain> getDialogs(int id) const;
    std::string getdialogAppendingString(int id) const;
    void print() const;

private:
    DialogMgr() = default;
    Chain records_;
};
