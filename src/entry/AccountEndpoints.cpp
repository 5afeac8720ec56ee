/*
 * Holds the process's one shared set of endpoints, built on first use; a change through the
 * reference reaches later callers.
 */
#include "entry/AccountEndpoints.h"

AccountEndpoints& AccountEndpoints::current() {
    static AccountEndpoints endpoints;
    return endpoints;
}
