#pragma once

#include "standin/CommandRouter.h"

namespace standin {

// The campaign: its status (1570), team (1571), fight start (1572) and upload (1573), reset (1575) and quick fight
// (1576). A run goes through the sample's fifteen sections, five to a map point; every character keeps the HP and
// MP its last fight left it, and a fallen one stays fallen until the run is reset for gems. A won fight moves the
// run to the next section; a quick fight does so at once, for a point the run has once gone through.
void addCampaignHandlers(CommandRouter& router);

}  // namespace standin
