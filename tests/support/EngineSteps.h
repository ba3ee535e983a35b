#pragma once
// The steps the engine's virtual machine takes on a connection while this lives: what a
// read costs in rows walked and sorted, whatever the speed of the machine. A read of a
// page stays below a step per row of a big table; a read that walks it all cannot.

#include "db/Connection.h"
#include "db/Database.h"

#include <sqlite3.h>

class EngineSteps {
public:
    explicit EngineSteps(const db::Database &database) : m_handle(database.connection()->handle())
    {
        sqlite3_progress_handler(m_handle, 1, &EngineSteps::step, this);
    }
    ~EngineSteps() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }
    EngineSteps(const EngineSteps &) = delete;
    EngineSteps &operator=(const EngineSteps &) = delete;

    long long taken() const { return m_steps; }

private:
    static int step(void *self)
    {
        ++static_cast<EngineSteps *>(self)->m_steps;
        return 0;
    }

    sqlite3 *m_handle;
    long long m_steps = 0;
};
