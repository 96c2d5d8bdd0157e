/*
 * Builds the dictionary file under a temporary name beside the output. The schema, the entries and
 * the "h2r" pairs go in inside one transaction with the journal off; the connection is closed and
 * the file renamed to the output path. TemporaryFile deletes the half-written file if anything
 * throws before the rename. runBuilder runs a build and turns source, SQLite and other failures
 * into one stderr line and exit code 1.
 */
#include "tools/dictionary_file.h"

#include "db/CppSQLite3.h"

#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

const char kSchema[] =
    "CREATE TABLE \"data\"(\"ID\" INTEGER PRIMARY KEY, \"in\" TEXT NOT NULL, \"rt\" TEXT, \"en\" TEXT, \"kr\" TEXT);"
    "CREATE INDEX \"data_in\" ON \"data\"(\"in\");";

void insertEntries(CppSQLite3DB& db, const std::vector<DictionaryEntry>& entries) {
    CppSQLite3Statement insert = db.prepareStatement("INSERT INTO \"data\" VALUES(?, ?, ?, ?, ?);");
    // IDs count from 1 in the order given: the third entry gets ID 3.
    int id = 0;
    for (const DictionaryEntry& e : entries) {
        insert.bindInt(1, ++id);
        insert.bindText(2, e.in.c_str());
        insert.bindText(3, e.rt.c_str());
        insert.bindText(4, e.en.c_str());
        insert.bindText(5, e.kr.c_str());
        insert.runUpdate();
    }
}

// Removes the temporary file unless the finished file has replaced it.
class TemporaryFile {
public:
    // A leftover from an earlier run is removed first, so CREATE TABLE does not meet its tables.
    explicit TemporaryFile(std::filesystem::path name) : path(std::move(name)) { std::filesystem::remove(path); }
    ~TemporaryFile() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing while the stack unwinds.
        if (!kept) std::filesystem::remove(path, ignored);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& name() const { return path; }
    void renameTo(const std::filesystem::path& target) {
        std::filesystem::rename(path, target);
        // kept is set only after the rename succeeds; if the rename throws, the destructor still
        // removes the temporary.
        kept = true;
    }

private:
    std::filesystem::path path;
    bool kept = false;
};

}  // namespace

void writeDictionary(const std::string& outputPath, const std::vector<DictionaryEntry>& entries,
                     const std::vector<RomanizationPair>& pairs) {
    TemporaryFile temporary(outputPath + ".tmp");
    {
        CppSQLite3DB db;
        db.open(temporary.name().string().c_str());
        db.runUpdate("PRAGMA journal_mode = OFF;");
        db.runUpdate(kSchema);
        db.runUpdate("BEGIN;");
        insertEntries(db, entries);
        createRomanizationTable(db, pairs);
        db.runUpdate("COMMIT;");
        // The connection closes inside the block, so no handle is open on the file when it is
        // renamed.
        db.close();
    }
    temporary.renameTo(outputPath);
}

void createRomanizationTable(CppSQLite3DB& db, const std::vector<RomanizationPair>& pairs) {
    db.runUpdate("CREATE TABLE \"h2r\"(\"han\" TEXT NOT NULL, \"rom\" TEXT NOT NULL);");
    CppSQLite3Statement insert = db.prepareStatement("INSERT INTO \"h2r\" VALUES(?, ?);");
    for (const RomanizationPair& p : pairs) {
        insert.bindText(1, p.han.c_str());
        insert.bindText(2, p.rom.c_str());
        insert.runUpdate();
    }
}

int runBuilder(const std::string& outputPath, const std::function<void()>& build) {
    try {
        build();
        return 0;
    } catch (const SourceError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const CppSQLite3Exception& e) {
        // errorMessage may be null, hence the fallback text.
        std::fprintf(stderr, "%s: %s\n", outputPath.c_str(), e.errorMessage() ? e.errorMessage() : "database failure");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", outputPath.c_str(), e.what());
    }
    return 1;
}
