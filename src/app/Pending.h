#pragma once

// Marks a call whose target is not written yet: logs the name once per process and does nothing else.
void pending(const char* operation);
