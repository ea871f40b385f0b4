#pragma once
// Registers every subsystem's pages with the hub's page registry.
void registerAllPages();
