#include "ConceptFollowers.h"

#include "db/Error.h"
#include "ui/Forms.h"

#include <optional>

void TellConceptFollowers(const ConceptChanges &changes)
{
    if (changes.isEmpty())
        return;
    std::optional<db::DbError> failure;
    for (const auto &form : ui::forms().snapshot()) {
        auto *follower = dynamic_cast<ConceptFollower *>(form.get());
        if (!follower || !form->isLoaded())
            continue;
        try {
            follower->followConceptChanges(changes);
        } catch (const db::DbError &e) {
            if (!failure)
                failure = e;
        }
    }
    if (failure)
        throw *failure;
}

void TellConceptFollowersAhead(const ConceptChanges &changes)
{
    if (changes.isEmpty())
        return;
    for (const auto &form : ui::forms().snapshot())
        if (auto *follower = dynamic_cast<ConceptFollower *>(form.get()); follower && form->isLoaded())
            follower->noteConceptChangesAhead(changes);
}
