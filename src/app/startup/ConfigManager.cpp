/*
 * Creates the shared settings object on first use, holding its defaults.
 */
#include "app/startup/ConfigManager.h"

ConfigManager* ConfigManager::instance() {
    static ConfigManager manager;
    return &manager;
}
