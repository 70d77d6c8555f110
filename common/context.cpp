/*
 * Holds the program's one login context, built at the first ctx() call.
 */
#include "common/context.h"

namespace mdlSotrava {
LoginContext& ctx()
{
    static LoginContext context;
    return context;
}
} // namespace mdlSotrava
