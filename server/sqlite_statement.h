#pragma once
// One prepared SQLite statement: values are only ever bound, never joined into SQL text.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool prepare(sqlite3* db, std::string_view sql);
    // Binds by 1-based index; false when SQLite refused the value.
    bool bind(int index, std::string_view text);
    bool bind(int index, int64_t value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    // Ready for new bindings and another run.
    void reset();

    int64_t column_int(int index) const;
    std::string column_text(int index) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};
