#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The town's missions, mails and promotion codes: the missions the role may take (1054), accepting (1036) and
// handing in (1037) a mission, the system mailbox (1539) and taking one mail (1540), and redeeming a promotion code
// (1145). A hand-in that pays coins pushes the new player status (1010) before its reply.
void addMissionHandlers(CommandRouter& router);

// The sample's promotion codes: each redeems one item, once per role.
struct PromotionCode {
    const char* code;
    int itemId;
};
const std::vector<PromotionCode>& samplePromotionCodes();

}  // namespace standin
