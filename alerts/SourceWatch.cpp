#include "SourceWatch.h"

std::unique_ptr<SourceWatch> makeSourceWatch(int /*threshold*/)
{
    // The source classifier plugs in here.
    return nullptr;
}
