#pragma once

#include <string>

#include "server/web/sqlite_db.hpp"

namespace web::sql {

// The newest schema version this program knows.
int latestSchemaVersion();

// Creates the schema or brings an older one up to date, each step in its own transaction.
// False (with a log line) when the file is newer than this program or a step fails.
// `upTo` stops at an older version (for tests of the steps).
bool migrate(Connection& db, int upTo = latestSchemaVersion());

// A board column of the players' table: `<kind>_<period>_<part>`, kind 's' (series) or 'm'
// (match), period 'd', 's' (week), 'm' or 'u' (all time, which has no key), part "key", "points"
// or "at".
std::string boardColumn(char kind, char period, const char* part);

}  // namespace web::sql
