#pragma once

namespace db {
class Error;
}

namespace ui {

// A search (or a lookup of a typed code) whose text the database cannot hold is refused before it runs.
// Tells the user which characters, and to search again without them: a search saves nothing. False for
// any other error, which the caller reports as it reports them.
bool tellSearchTextRefused(const db::Error &error);

}
