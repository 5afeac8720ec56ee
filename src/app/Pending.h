#pragma once

// Marks a call whose target is not written yet: logs the name once per process and does nothing else. The town's
// rows for screens not written yet carry their marker the same way (pendingAction, pendingReply, pendingOpen), so
// every marker reads "Class::operation" beside a name that begins with "pending".
void pending(const char* operation);
