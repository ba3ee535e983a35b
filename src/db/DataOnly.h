#pragma once
// What a file made elsewhere may hold besides its rows. The program's own schema
// (db::Schema) makes tables, literal defaults, checks, keys and indexes of plain fields;
// it makes no trigger, no view, no computed column, no computed default and no index
// that computes its keys or covers only some rows. Each of those is code the engine would
// run inside the user's own edits and reads (a trigger deleting rows at every change, a
// default building a string of a gigabyte), so a file that holds one is not opened.

#include "Database.h"

namespace db {

// Throws DbError (Engine) naming the first such object the file holds; reads only the
// file's schema and writes nothing.
void requireDataOnly(const Database &db);

}  // namespace db
