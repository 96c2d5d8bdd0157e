// Helpers shared by the database layer's tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "db/exception.h"
#include "db/statement.h"

// Messages of the layer's own failures, as thrown.
inline const std::string kNotOpen = "CPPSQLITE_ERROR[1000]: Database not open";
inline const std::string kNoStatement = "CPPSQLITE_ERROR[1000]: Null Virtual Machine pointer";
inline const std::string kBadIndex = "CPPSQLITE_ERROR[1000]: Invalid field index requested";
inline const std::string kBadName = "CPPSQLITE_ERROR[1000]: Invalid field name requested";

// Runs f and checks that it throws a CppSQLite3Exception with this code and
// exactly this message.
template <class F>
void expectFailure(F&& f, int nCode, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no exception; expected " << message;
    } catch (const CppSQLite3Exception& e) {
        EXPECT_EQ(e.errorCode(), nCode) << message;
        ASSERT_NE(e.errorMessage(), nullptr) << message;
        EXPECT_EQ(std::string(e.errorMessage()), message);
    }
}

// A database file in the temporary folder, removed (with its journal) when
// the test ends.
class TempDatabaseFile {
public:
    TempDatabaseFile() {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        path_ = (std::filesystem::temp_directory_path() /
                 ("torvasel-" + std::string(info->test_suite_name()) + "-" + info->name() + ".db"))
                    .string();
        removeFiles();
    }
    ~TempDatabaseFile() { removeFiles(); }
    TempDatabaseFile(const TempDatabaseFile&) = delete;
    TempDatabaseFile& operator=(const TempDatabaseFile&) = delete;

    const char* path() const { return path_.c_str(); }

private:
    void removeFiles() {
        std::remove(path_.c_str());
        std::remove((path_ + "-journal").c_str());
    }
    std::string path_;
};

// A raw SQLite connection for tests that build cursors and statements from
// handles, or that look at a file from a second connection.
class RawConnection {
public:
    explicit RawConnection(const char* szFile = ":memory:") {
        if (sqlite3_open(szFile, &pConn_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << szFile;
    }
    ~RawConnection() { sqlite3_close(pConn_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    sqlite3* get() const { return pConn_; }
    int exec(const char* szSql) { return sqlite3_exec(pConn_, szSql, nullptr, nullptr, nullptr); }

    // Number of statements compiled on this connection and not yet finalized.
    int liveStatements() const {
        int nCount = 0;
        for (sqlite3_stmt* p = sqlite3_next_stmt(pConn_, nullptr); p; p = sqlite3_next_stmt(pConn_, p)) ++nCount;
        return nCount;
    }

private:
    sqlite3* pConn_ = nullptr;
};

// Binds a text, or NULL for a null pointer.
inline void bindTextOrNull(CppSQLite3Statement& statement, int nParam, const char* szValue) {
    if (szValue)
        statement.bindText(nParam, szValue);
    else
        statement.bindNull(nParam);
}
