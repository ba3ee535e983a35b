#include "ui/BackgroundWork.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Turns the event loop until `done` holds, or a minute has passed.
template <typename F>
bool turnUntil(F done)
{
    QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

}  // namespace

TEST(BackgroundWork, HandsBackInOrderOnTheOwnersThreadKeepingOneStepAhead)
{
    QObject owner;
    ui::BackgroundWork works(&owner);
    std::vector<int> taken;
    std::atomic<int> madeAhead{0}, mostAhead{0};
    auto job = works.start([&](ui::BackgroundJob &job) {
        for (int i = 0; i < 20; ++i) {
            mostAhead = std::max(mostAhead.load(), ++madeAhead);
            job.handBack([&, i] {
                EXPECT_EQ(QThread::currentThread(), owner.thread());
                taken.push_back(i);
                --madeAhead;
            });
        }
    });
    ASSERT_TRUE(turnUntil([&] { return taken.size() == 20; }));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(taken[size_t(i)], i);
    // The one being taken, the one handed back after it and the one being made; without
    // the wait for its turn, the work would run all twenty ahead.
    EXPECT_LE(mostAhead, 3);

    // Done here, the same work hands back at once.
    std::vector<int> here;
    ui::BackgroundWork::runHere([&](ui::BackgroundJob &job) {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(job.handBack([&, i] { here.push_back(i); }));
        EXPECT_EQ(here.size(), 3u);
    });
}

TEST(BackgroundWork, NothingRunsAfterADropAndTheWorkWaitingForItsTurnEnds)
{
    QObject owner;
    ui::BackgroundWork works(&owner);
    int ran = 0;
    std::atomic<bool> refused{false};
    auto job = works.start([&](ui::BackgroundJob &job) {
        job.handBack([&] { ++ran; });
        // Waits for its turn, which the event loop, not turning, never gives: the drop ends the wait.
        refused = !job.handBack([&] { ++ran; });
    });
    QThread::msleep(50);
    job->drop();
    ASSERT_TRUE(turnUntil([&] { return refused.load(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(job->dropped());
}

TEST(BackgroundWork, AnOwnerGoingDropsItsWorksAndWaitsForThem)
{
    std::atomic<bool> ended{false}, handedBack{false};
    auto owner = std::make_unique<QObject>();
    {
        ui::BackgroundWork works(owner.get());
        works.start([&](ui::BackgroundJob &job) {
            while (!job.dropped())
                QThread::msleep(1);
            QThread::msleep(50);  // what it still reads must still be there
            handedBack = job.handBack([&] { FAIL() << "ran after its owner went"; });
            ended = true;
        });
        QThread::msleep(20);
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(handedBack);
    owner.reset();
    QCoreApplication::processEvents();
}
