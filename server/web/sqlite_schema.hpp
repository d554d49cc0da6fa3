#pragma once

#include "server/web/sqlite_db.hpp"

namespace web::sql {

// The newest schema version this program knows.
int latestSchemaVersion();

// Creates the schema or brings an older one up to date, each step in its own transaction.
// False (with a log line) when the file is newer than this program or a step fails.
bool migrate(Connection& db);

}  // namespace web::sql
