/*
 * Walks a snapshot of the open forms, skipping unloaded ones and non-followers. Only db::DbError
 * is caught, and the first is rethrown after the loop.
 */
#include "ListFollowers.h"

#include "db/Error.h"
#include "ui/Forms.h"

#include <optional>

void TellListFollowers(SharedList list)
{
    std::optional<db::DbError> failure;
    for (const auto &form : ui::forms().snapshot()) {
        auto *follower = dynamic_cast<ListFollower *>(form.get());
        if (!follower || !form->isLoaded())
            continue;
        try {
            follower->followListChange(list);
        } catch (const db::DbError &e) {
            if (!failure)
                failure = e;
        }
    }
    if (failure)
        throw *failure;
}
