#pragma once

#include "db/Database.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh copy of a database built from db/ for one test, in its own temporary folder.
// The templates are built once by the build (see db/CMakeLists.txt); a copy costs a file copy.
class TestDatabase {
public:
    enum class Content { Schema, Demo };   // Schema: tables, routines and the single CADCLI/PARAMORC rows only
    explicit TestDatabase(Content content = Content::Schema);
    // The copies in a temporary folder inside `parent` instead, for a database server to open: the folder and
    // everything made below it belong to the parent's group and are open to that group (the server's).
    TestDatabase(Content content, const QString &parent);

    QString folder() const;                // the temporary folder holding the copies
    QString accountingPath() const;        // .../QORV2013.FDB
    QString parametersPath() const;        // .../TCE_PCASP.FDB
    db::Connection &connection();          // an attachment to the accounting copy (opened on first use)
    db::ConnectionParams params() const;   // for further connections to the same copy

    // Lays out a demo-like installation in folder(): "Qorv.ini" beside a fake executable folder, the data root
    // with ARQ2013/QORV2013.FDB and the KELDAN folder with TCE_PCASP.FDB and the court's code tables.
    // Returns the product (executable) folder. The databases move there: accountingPath(), parametersPath(),
    // params() and connection() follow them.
    QString installProduct();

    // Ends every attachment to the accounting copy but a new one of its own, as an administrator would
    // (MON$ATTACHMENTS): their next use fails as a lost connection.
    void endOtherAttachments();

    // The folder of the built templates: $ROZOV_TEST_DB_DIR, or the build's own db folder.
    static QString templateFolder();

private:
    void copyTemplates(Content content);

    QTemporaryDir m_dir;
    QString m_accountingPath;
    QString m_parametersPath;
    std::unique_ptr<db::Connection> m_connection;
};
