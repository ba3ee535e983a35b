#include "ConceptFollowers.h"

#include "db/Error.h"
#include "ui/BusyRun.h"
#include "ui/Forms.h"

#include <optional>

void TellConceptFollowers(const ConceptChanges &changes)
{
    if (changes.isEmpty())
        return;
    // Each window's follow is a stretch of its own: the windows paint before it, so the
    // user's wait is the longest of them rather than their sum. What the user does waits
    // until the notice is through, and no window closes under it. The termbases took the
    // change already, so work handed back meanwhile (the comparison of a termbase just
    // opened with the ontology) meets the files in step; it would otherwise take the
    // command's change for one the termbase had missed.
    ui::BusyRun busy;
    std::optional<db::DbError> failure;
    for (const auto &form : ui::forms().snapshot()) {
        auto *follower = dynamic_cast<ConceptFollower *>(form.get());
        if (!follower)
            continue;
        busy.paintNow();
        if (!form->isLoaded())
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
