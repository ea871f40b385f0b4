#include "shell/main/Pages.h"

#include "shell/PageRegistry.h"

void registerAllPages()
{
    // Each subsystem adds its pages here as they are built.
}
