// The schema files: every table of the system exists with its columns, applying the
// files again changes nothing, and each table takes a row that names only its
// required columns (the defaults carry the rest, under strict mode).
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "platform/paths.h"
#include "platform/schema.h"
#include "tests/support/test_env.h"

using plat::Db;

namespace {

// Reads the structure of a live test database back from information_schema and compares it with a
// hand-kept table list, with a snapshot taken earlier, or with the outcome of real inserts. The
// helpers turn columns, indexes, primary keys and rows into sorted or keyed values, so whole
// states can be compared with ==. The upgrade tests first alter the fresh tables back to an older
// form and add rows, then run plat::applySchema and compare again, so the snapshots must be taken
// in that order. The last test works outside the fixture, on a second database that it creates and
// drops itself.
struct TableShape {
    const char* name;
    // Counts visible columns alone, so a table with a hidden row_id is listed without it:
    // tmparrear stands here with 20 while describe() returns 21 entries for it.
    int columns;
    // An empty text asks for no particular column, since the split skips empty parts; the column
    // count is still checked.
    const char* mustHave; // a few columns readers rely on, comma-separated
};

// Every table of the database "sotrava", with its number of columns.
const TableShape kTables[] = {
    {"versionmaster", 2, "pack_code,version_code"},
    {"settings", 2, "set_key,set_val"},
    {"numbersetup", 2, "no_id,no_value"},
    {"userdetails", 14, "user_id,user_name,user_password,user_group_code,user_admin,user_type,user_login_circ"},
    {"usergroups", 9, "user_group_code"},
    {"unitaccess", 2, "user_id,unit_code"},
    {"dbaccounts", 6, "account_user,account_host,account_kind,account_user_id"},
    {"unitmaster", 10, "unit_code,unit_name,unit_app_circ"},
    {"departmentmaster", 8, "dept_code"},
    {"productmaster", 10, "product_code"},
    {"schememaster", 8, "scheme_code,scheme_name"},
    {"schemecombination", 13, "comb_code,comb_combination,comb_rate,comb_use_flag"},
    {"accountheads", 12, "ac_code,ac_dr_cr,ac_aff_sec"},
    {"bankmaster", 9, "bank_code"},
    {"paymenttype", 8, "payment_code"},
    {"holiday_master", 8, "unit_code,product_code,holiday_date,holiday_aff_rec"},
    {"circ_dlybonusdate", 9, "bonus_year,bonus_month"},
    {"circ_edition", 10, "edition_code,edition_master_edition"},
    {"circ_vehiclemaster", 14, "unit_code,vehicle_code"},
    {"circ_droppingpoint", 14, "unit_code,drop_code,drop_priority"},
    {"packermaster", 9, "packer_code"},
    {"routemaster", 9, "route_code"},
    {"editionmaster", 2, "edition_code,edition_name"},
    {"districtmaster", 8, "district_code"},
    {"thalukmaster", 10, "thaluk_code"},
    {"panchayathmaster", 10, "panchayath_code"},
    {"religionmaster", 8, "religion_code"},
    {"castemaster", 9, "caste_code"},
    {"agenttypemaster", 9, "type_serial,type_code"},
    {"circ_agentcharacter", 8, "char_code"},
    {"bureaumaster", 9, "unit_code,bureau_code"},
    {"areamaster", 9, "area_code"},
    {"area_master", 10, "area_code"},
    {"circ_asstmanager", 11, "unit_code,mgr_code"},
    {"fieldinspector", 16, "unit_code,ins_code,ins_name"},
    {"fieldpromoter", 16, "promoter_code"},
    {"circ_region", 3, "unit_code,region_code,region_name"},
    {"circ_agentmaster", 31, "unit_code,agent_serialno"},
    {"circ_agentdetails", 32, "unit_code,agent_serialno,agent_code,agent_scheme_code,agent_current_copy"},
    {"amendment", 18, "unit_code,amendment_code"},
    {"rev_amendment", 15, ""},
    {"circ_return", 18, "unit_code,return_product_code,return_code"},
    {"circ_finalize", 8, "unit_code,product_code,entry_type,entry_date,entry_period"},
    {"circ_lockmaster", 3, "unit_code,user_id,agent_code"},
    {"circ_savekeys", 7, "save_key,unit_code,doc_table,doc_no"},
    {"circ_receipt", 28, "unit_code,rec_no,rec_cancel_flag,rec_util_flag,rec_use_flag,rec_pdc_no,x_rec_no"},
    {"circ_adjustbill", 11, "unit_code,adjust_no"},
    {"circ_caladjustbill", 11, "unit_code,adjust_no"},
    {"circ_genreceipt", 20, "unit_code,grec_no,grec_print_flag"},
    {"circ_scheme", 2, "scheme_code,scheme_name"},
    {"circ_journalentry", 24, "unit_code,je_code,je_type,je_bonus_per,je_bill_no,je_cancel_flag"},
    {"circ_pdc", 27, "unit_code,pdc_product_code,pdc_no,pdc_util_flag"},
    {"circ_dlybill", 10, "unit_code,bill_no"},
    {"circ_dlybilldetails", 24, "bill_trans_id,bill_ac_code,bill_type,bill_slno,bill_util_flag"},
    {"circ_calbilldetails", 23, "bill_trans_id,bill_util_flag"},
    {"circ_bill", 11, "unit_code,bill_no"},
    {"circ_billdetails", 16, "bill_no,bill_slno"},
    {"circ_vdlybill", 11, "unit_code,bill_no"},
    {"circ_vdlybilldetails", 20, "bill_no"},
    {"circ_outstanding", 18, "unit_code,os_bill_period,os_agent_code,os_agent_scheme_code"},
    {"circ_vdlyoutstanding", 18, "unit_code,os_bill_period,os_agent_code,os_agent_scheme_code"},
    {"circ_dlyoutstanding", 11, "unit_code,os_agent_code,os_from_date,os_to_date,os_bill_contr,os_prev_bill_contr"},
    {"circ_trialbalance", 8, "unit_code,tb_product_code,tb_agent_code,tb_from_date,tb_to_date"},
    {"circ_salesdaybook", 14, "unit_code,product_code,sb_agent_code,sb_from_date,sb_to_date"},
    {"circ_bankdebts", 6, "unit_code,bd_ason_date,bd_agent_code"},
    {"circ_control", 10, "control_pdt_code,control_use_flag,control_priority"},
    {"circ_bureau_bill_analysis", 31, "bureau_code,bill_product_code,bill_period,bill_days,bill_unsold_amt"},
    {"circ_route_bill_analysis", 31, "route_code,bill_period"},
    {"circ_promoter_bill_analysis", 31, "promoter_code,bill_period"},
    {"circ_inspector_bill_analysis", 31, "inspector_code,bill_period"},
    {"circ_unit_bill_analysis", 30, "bill_period,bill_days,bill_unsold_amt"},
    {"circ_vdlybureau_bill_analysis", 31, "bureau_code,bill_period"},
    {"circ_vdlyroute_bill_analysis", 31, "route_code,bill_period"},
    {"circ_vdlypromoter_bill_analysis", 31, "promoter_code,bill_period"},
    {"circ_vdlyinspector_bill_analysis", 31, "inspector_code,bill_period"},
    {"circ_vdlyunit_bill_analysis", 30, "bill_period"},
    {"circ_slip", 17, "slno"},
    {"insurance", 31, "unit_code,ins_code,ins_printed"},
    {"insurancetrans", 16, "itrans_ins_code,itrans_slno"},
    {"tmparrear", 20, ""},
    {"Dictionary_Master", 2, "dict_eng_Name,dict_mal_Name"},
};

// Column name -> (type, nullable, has default, extra) of every table of a database;
// an invisible column (a surrogate key) among them.
struct Column {
    // The type is the full text from column_type, length included, such as varchar(35), so a
    // widened column shows up as a different type.
    QString name, type;
    bool nullable;
    bool hasDefault;
    // Holds the server's free-text attributes; the tests search it for INVISIBLE and
    // auto_increment instead of comparing it whole.
    QString extra;
};
// The columns of each table keep their ordinal order, which lets two snapshots be compared index
// by index.
std::map<QString, std::vector<Column>> describe(const Db& db, const QString& schema)
{
    std::map<QString, std::vector<Column>> out;
    // The fields are read by position below, so the order of this select list and the order of
    // Column's members have to change together.
    for (const auto& r : db.query(QStringLiteral(
             "SELECT table_name, column_name, column_type, is_nullable, column_default IS NOT NULL, extra "
             "FROM information_schema.columns WHERE table_schema = ? ORDER BY table_name, ordinal_position"),
                                  {schema}))
        out[r.text(0)].push_back({r.text(1), r.text(2), r.text(3) == QLatin1String("YES"), r.toInt(4) != 0, r.text(5)});
    return out;
}

// Gives one entry per indexed column, as table.index.column.non_unique. The fixed sort order makes
// two lists equal exactly when the indexes agree in name, columns, column order and uniqueness.
QStringList indexes(const Db& db, const QString& schema)
{
    QStringList out;
    for (const auto& r : db.query(QStringLiteral("SELECT table_name, index_name, column_name, non_unique FROM "
                                                 "information_schema.statistics WHERE table_schema = ? "
                                                 "ORDER BY table_name, index_name, seq_in_index"),
                                  {schema}))
        out << r.text(0) + u'.' + r.text(1) + u'.' + r.text(2) + u'.' + r.text(3);
    return out;
}

// The columns of each table's primary key ("table: a,b"), and the tables without one.
QStringList primaryKeys(const Db& db, const QString& schema)
{
    QStringList out;
    // The inner select looks for the index named PRIMARY, the name the server gives to a primary
    // key. A table that has just a unique key therefore yields NULL here, as GROUP_CONCAT does
    // over no rows.
    for (const auto& r : db.query(
             QStringLiteral("SELECT t.table_name, (SELECT GROUP_CONCAT(s.column_name ORDER BY s.seq_in_index) "
                            "FROM information_schema.statistics s WHERE s.table_schema = t.table_schema "
                            "AND s.table_name = t.table_name AND s.index_name = 'PRIMARY') "
                            "FROM information_schema.tables t WHERE t.table_schema = ? AND t.table_type = 'BASE TABLE' "
                            "ORDER BY t.table_name"),
             {schema}))
        out << r.text(0) + QStringLiteral(": ") + (r.isNull(1) ? QStringLiteral("(none)") : r.text(1));
    // The text "(none)" is what the tests filter on to find tables without a primary key, so its
    // wording is shared with them.
    return out;
}

// The tables whose rows have no key of their own, and their surrogate key.
const char* const kSurrogateKeyed[] = {"circ_billdetails", "circ_vdlybilldetails", "rev_amendment", "tmparrear"};

// Every row of a table as text, in the order of all its (visible) columns.
QStringList rowsOf(const Db& db, const QString& table)
{
    QStringList out;
    // SELECT * leaves out invisible columns, so a table gives the same text before and after a
    // hidden row_id is added to it.
    for (const auto& r : db.query(QStringLiteral("SELECT * FROM `%1`").arg(table))) {
        QStringList cells;
        // NULL is written as ~ so that it stays different from an empty text when two states are
        // compared.
        for (int i = 0; i < r.size(); ++i) cells << (r.isNull(i) ? QStringLiteral("~") : r.text(i));
        out << cells.join(u'|');
    }
    // The query has no ORDER BY and the server promises no order, so sorting makes the lists
    // comparable. Equal rows stay in the list as separate entries, so a lost duplicate is noticed.
    out.sort();
    return out;
}

// A value of the column's type for an insert that names only the required columns.
QVariant sampleValue(const Column& c, int n)
{
    const QString t = c.type.toLower();
    // The prefix also takes in datetime columns. Adding n days gives different dates to different
    // columns: n = 1 is 2 January 2026.
    if (t.startsWith(QLatin1String("date"))) return QDate(2026, 1, 1).addDays(n);
    if (t.startsWith(QLatin1String("time"))) return QStringLiteral("10:00:00");
    // Searching for "int" anywhere in the type covers tinyint, smallint and bigint as well as int.
    if (t.contains(QLatin1String("int")) || t.startsWith(QLatin1String("decimal")) ||
        t.startsWith(QLatin1String("double")))
        return n;
    // Kept very short, v1 or v2 for instance, so that it fits narrow text columns under strict
    // mode.
    return QStringLiteral("v%1").arg(n);
}

// Adds nothing to DbTest; it gives these tests their group name and the db() connection.
class Schema : public testenv::DbTest {};

} // namespace

// Checks in both directions: each listed table must be there with its columns, and the final size
// comparison catches tables that the list lacks. Adding a table or a column to the schema files
// therefore needs a matching change in kTables.
TEST_F(Schema, EveryTableExistsWithItsColumns)
{
    const auto tables = describe(db(), testenv::databaseName());
    for (const auto& t : kTables) {
        const QString name = QString::fromLatin1(t.name);
        auto it = tables.find(name);
        // Has to be the ASSERT form: the lines below dereference the iterator, which must not
        // happen at end().
        ASSERT_NE(it, tables.end()) << "missing table " << t.name;
        // The columns the program reads and writes: an invisible surrogate key is none of them.
        const auto visible = std::count_if(it->second.begin(), it->second.end(), [](const Column& c) {
            return !c.extra.contains(QLatin1String("INVISIBLE"), Qt::CaseInsensitive);
        });
        EXPECT_EQ(int(visible), t.columns) << t.name;
        for (const QString& col : QString::fromLatin1(t.mustHave).split(u',', Qt::SkipEmptyParts)) {
            bool found = false;
            // Column names are compared without regard to case, as the server itself treats them.
            for (const auto& c : it->second) found |= c.name.compare(col, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(found) << t.name << " lacks " << col.toStdString();
        }
    }
    // Since each listed name was found above, equal sizes mean that nothing else exists. This
    // holds as long as kTables names no table twice.
    EXPECT_EQ(tables.size(), std::size(kTables)) << "tables beyond the known ones";
}

// Covers the start of a program on a database that is already set up: the files must be able to
// run over their own result. Column types and the complete index list are compared, not defaults
// or nullability.
TEST_F(Schema, ApplyingAgainChangesNothing)
{
    const auto before = describe(db(), testenv::databaseName());
    const QStringList indexesBefore = indexes(db(), testenv::databaseName());
    plat::applySchema(db(), plat::schemaFolder());
    const auto after = describe(db(), testenv::databaseName());
    // With equal sizes, a renamed table still shows: at() below throws for the name that is gone,
    // and the test fails.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [name, cols] : before) {
        const auto& other = after.at(name);
        // Stops before the index loop, which would otherwise read past the end of the shorter
        // vector.
        ASSERT_EQ(cols.size(), other.size()) << name.toStdString();
        for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].type, other[i].type);
    }
    EXPECT_EQ(indexesBefore, indexes(db(), testenv::databaseName()));
}

// A program that looks for its schema where there is none (moved away from its share
// folder, a wrong SOTRAVA_SCHEMA_DIR) is refused in words naming the folder, and never
// leaves a database without its tables looking set up.
TEST_F(Schema, ApplyingAFolderWithoutSchemaFilesIsRefused)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // Two different cases: a folder that exists but holds no files, and a path that does not exist
    // at all. Both must end in a DbError.
    for (const QString& folder : {empty.path(), empty.path() + QStringLiteral("/missing")}) {
        try {
            plat::applySchema(db(), folder);
            ADD_FAILURE() << "applied nothing from " << folder.toStdString() << " and said nothing";
        } catch (const plat::DbError& e) {
            // The folder is compared in its cleaned form, so the message has to contain the path
            // as QDir::cleanPath writes it.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QDir::cleanPath(folder))) << e.what();
        }
    }
}

// A database made by the version before: agent types without their insertion key,
// character codes as text, an agent's characters and their work column 30 wide.
// Applying the files again brings it up to date and keeps its rows and their order.
TEST_F(Schema, ApplyingUpgradesADatabaseOfThePreviousVersion)
{
    // From here to the inserts the fresh tables are turned back into their older form. The rows go
    // in afterwards, so they are stored as the older columns would have held them.
    db().execRaw(QStringLiteral("ALTER TABLE agenttypemaster DROP COLUMN type_serial"));
    db().execRaw(QStringLiteral("ALTER TABLE circ_agentcharacter MODIFY COLUMN char_code VARCHAR(20) NOT NULL"));
    db().execRaw(QStringLiteral("ALTER TABLE circ_agentmaster MODIFY COLUMN agent_char VARCHAR(30) NULL DEFAULT ''"));
    db().execRaw(QStringLiteral("ALTER TABLE circ_agentmaster MODIFY COLUMN agent_character VARCHAR(30) NULL DEFAULT ''"));
    // The order is deliberately not ascending: sorting by code or name would give Agency, Dealer,
    // Main, so the expected Main, Dealer, Agency can come only from the order of insertion.
    for (const char* type : {"M Main", "D Dealer", "A Agency"}) {
        const QStringList t = QString::fromLatin1(type).split(u' ');
        db().exec(QStringLiteral("INSERT INTO agenttypemaster (type_code, type_name) VALUES (?, ?)"), {t[0], t[1]});
    }
    // 9 and 10 tell the two column types apart: as text '9' is the greater, as a number 10 is. MAX
    // below must therefore return 10 after the change.
    db().exec(QStringLiteral("INSERT INTO circ_agentcharacter (char_code, char_name) VALUES ('9', 'Nine'), ('10', 'Ten')"));

    plat::applySchema(db(), plat::schemaFolder());

    QStringList types;
    for (const auto& r : db().query(QStringLiteral("SELECT type_name FROM agenttypemaster ORDER BY type_serial")))
        types << r.text(0);
    EXPECT_EQ(types, (QStringList{"Main", "Dealer", "Agency"})) << "numbered in the order they were added";
    // With three rows numbered 1 to 3, the next insert must get 4 by itself, which shows that the
    // new column also counts on for later rows.
    db().exec(QStringLiteral("INSERT INTO agenttypemaster (type_code, type_name) VALUES ('B', 'Booth')"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT type_serial FROM agenttypemaster WHERE type_name = 'Booth'")).toInt(), 4);

    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(char_code) FROM circ_agentcharacter")).toInt(), 10)
        << "compared as numbers";
    const auto tables = describe(db(), testenv::databaseName());
    // An unknown column gives an empty text, which fails the comparison in the expectations below;
    // an unknown table makes at() throw.
    auto type = [&](const QString& table, const QString& column) {
        for (const auto& c : tables.at(table))
            if (c.name == column) return c.type;
        return QString();
    };
    EXPECT_EQ(type(QStringLiteral("circ_agentcharacter"), QStringLiteral("char_code")), QStringLiteral("int(11)"));
    EXPECT_EQ(type(QStringLiteral("circ_agentmaster"), QStringLiteral("agent_char")), QStringLiteral("varchar(35)"));
    EXPECT_EQ(type(QStringLiteral("circ_agentmaster"), QStringLiteral("agent_character")), QStringLiteral("varchar(35)"));
}

// The character update keeps an agent's own letters (at most 30), appends up to five
// of its own with concat() and copies the result back: under strict mode neither
// statement fails for the longest text.
TEST_F(Schema, TheCharacterColumnsTakeTheLongestTextTheUpdateBuilds)
{
    // The longest case by numbers: 30 letters and five single ones make 35, exactly the width of
    // varchar(35). In a column 30 wide the first concat would already be refused under strict
    // mode.
    const QString letters = QString(30, u'L');
    db().exec(QStringLiteral("INSERT INTO circ_agentmaster (unit_code, agent_serialno, agent_character) VALUES ('HQO', 'S1', ?)"),
              {letters});
    db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_char = agent_character"));
    // The letters are added one statement at a time, so agent_char grows from 31 to 35 characters
    // and each step is checked by itself.
    for (const char* letter : {"C", "B", "X", "Y", "Z"})
        EXPECT_NO_THROW(db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_char = concat(agent_char, ?) WHERE agent_serialno IN ('S1')"),
                                  {QString::fromLatin1(letter)}));
    // The copy back needs agent_character to be as wide as agent_char; widening just one of the
    // two would make this statement fail.
    EXPECT_NO_THROW(db().exec(QStringLiteral("UPDATE circ_agentmaster SET agent_character = agent_char")));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT agent_character FROM circ_agentmaster")).toString(),
              letters + QStringLiteral("CBXYZ"));
}

// Builds an insert for each table from its own description, so a new table is covered without a
// change here. A column that is required by mistake is given a value and passes; what fails is a
// table that refuses such a row.
TEST_F(Schema, EveryTableTakesARowOfItsRequiredColumnsOnly)
{
    const auto tables = describe(db(), testenv::databaseName());
    for (const auto& [name, cols] : tables) {
        QStringList names, marks;
        QVariantList values;
        int n = 0;
        for (const auto& c : cols) {
            // These are the columns the server can fill without help: with NULL, with the default,
            // or with the next number. The hidden surrogate keys drop out here too.
            if (c.nullable || c.hasDefault || c.extra.contains(QLatin1String("auto_increment"))) continue;
            names << QStringLiteral("`%1`").arg(c.name);
            marks << QStringLiteral("?");
            // Counting up from 1 gives each required column of the row its own value, so two
            // columns with the same type do not receive equal ones.
            values << sampleValue(c, ++n);
        }
        // A table without required columns gets an empty column list and an empty value list, the
        // server's form for a row made of defaults alone.
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO `%1` () VALUES ()").arg(name)
                                : QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)").arg(name, names.join(u','), marks.join(u','));
        try {
            EXPECT_EQ(db().exec(sql, values), 1) << name.toStdString();
        } catch (const plat::DbError& e) {
            // Catching the error within the loop lets the remaining tables be tried, so one run
            // reports all tables that refuse their row.
            ADD_FAILURE() << name.toStdString() << ": " << e.text().toStdString();
        }
    }
    // Flags and the texts that inserts leave out read back as 0 and empty.
    db().exec(QStringLiteral("INSERT INTO circ_receipt (unit_code, rec_no) VALUES (?, ?)"), {QStringLiteral("U1"), QStringLiteral("R1")});
    // The loop above has already inserted a row into circ_receipt, so the condition on rec_no is
    // needed to read the right one.
    auto r = db().query(QStringLiteral("SELECT rec_cancel_flag, rec_util_flag, rec_use_flag, rec_pdc_no, x_rec_no FROM circ_receipt WHERE rec_no = ?"),
                        {QStringLiteral("R1")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].toInt(0) + r[0].toInt(1) + r[0].toInt(2), 0);
    // NULL and empty text are checked separately, because the column must hold a real empty text
    // when the insert leaves it out.
    EXPECT_TRUE(!r[0].isNull(3) && r[0].text(3).isEmpty());
    EXPECT_TRUE(!r[0].isNull(4) && r[0].text(4).isEmpty());
}

TEST_F(Schema, UniqueKeysRefuseConcurrentDuplicates)
{
    // Taking an agent's lock is atomic: a second row for the same unit and agent is refused.
    db().exec(QStringLiteral("INSERT INTO circ_lockmaster VALUES (?, ?, ?)"), {QStringLiteral("HQO"), 1, QStringLiteral("A1")});
    // The user differs and the insert must still fail: the key covers unit and agent, not who
    // holds the lock.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO circ_lockmaster VALUES (?, ?, ?)"), {QStringLiteral("HQO"), 2, QStringLiteral("A1")}),
                 plat::DbError);
    // The same agent code in another unit is a different agent and must be accepted. An exception
    // here would fail the test.
    db().exec(QStringLiteral("INSERT INTO circ_lockmaster VALUES (?, ?, ?)"), {QStringLiteral("KTM"), 2, QStringLiteral("A1")});

    // In each pair the first row must go in and the second must hit a key. The pairs also fix the
    // reach of the keys: numbersetup ids and user names collide whatever their case, while user
    // ids and bill numbers collide across units. Rows stay in the tables between cases, so the two
    // userdetails pairs use different ids and names.
    const struct { const char* insert; QVariantList first; QVariantList second; } cases[] = {
        {"INSERT INTO numbersetup (no_id, no_value) VALUES (?, ?)", {"AGENT_HQO", "1"}, {"agent_hqo", "5"}},
        {"INSERT INTO userdetails (unit_code, user_id, user_name) VALUES (?, ?, ?)", {"HQO", 7, "ravi"}, {"KTM", 8, "RAVI"}},
        {"INSERT INTO userdetails (unit_code, user_id, user_name) VALUES (?, ?, ?)", {"HQO", 9, "anu"}, {"KTM", 9, "meera"}},
        {"INSERT INTO circ_finalize (unit_code, product_code, entry_type, entry_date) VALUES (?, ?, ?, ?)",
         {"HQO", "DLY", "RCPT", QDate(2026, 3, 1)}, {"HQO", "DLY", "RCPT", QDate(2026, 3, 1)}},
        {"INSERT INTO circ_receipt (unit_code, rec_no) VALUES (?, ?)", {"HQO", "D0001"}, {"HQO", "D0001"}},
        {"INSERT INTO circ_journalentry (unit_code, je_code) VALUES (?, ?)", {"HQO", "J1"}, {"HQO", "J1"}},
        {"INSERT INTO circ_bill (unit_code, bill_no) VALUES (?, ?)", {"HQO", "VB1"}, {"KTM", "VB1"}},
    };
    for (const auto& c : cases) {
        // Runs outside EXPECT_THROW, so an insert that is refused too early fails the test instead
        // of passing for the expected duplicate.
        db().exec(QString::fromLatin1(c.insert), c.first);
        EXPECT_THROW(db().exec(QString::fromLatin1(c.insert), c.second), plat::DbError) << c.insert;
    }
}

// Every table has a primary key (a cluster replicates rows by it): the natural one where
// rows are unique, else an invisible surrogate that no statement of the program sees:
// SELECT * leaves it out, an insert without a column list needs no value for it, and
// rows equal in every column are kept apart.
TEST_F(Schema, EveryTableHasAPrimaryKeyThatItsStatementsDoNotSee)
{
    // The entries have the form "table: columns", so the filter on ": (none)" leaves just the
    // tables without a key, and the list must be empty.
    const QStringList keys = primaryKeys(db(), testenv::databaseName());
    EXPECT_EQ(keys.filter(QStringLiteral(": (none)")), QStringList{});
    for (const char* t : kSurrogateKeyed)
        EXPECT_TRUE(keys.contains(QString::fromLatin1(t) + QStringLiteral(": row_id"))) << t;
    EXPECT_TRUE(keys.contains(QStringLiteral("circ_lockmaster: unit_code,agent_code")));

    const auto tables = describe(db(), testenv::databaseName());
    for (const char* t : kSurrogateKeyed) {
        SCOPED_TRACE(t);
        // LIMIT 0 returns no rows but still the column names, which is all that is needed here,
        // whatever the table holds.
        const plat::Rows none = db().query(QStringLiteral("SELECT * FROM `%1` LIMIT 0").arg(QString::fromLatin1(t)));
        EXPECT_FALSE(none.columns().contains(QStringLiteral("row_id"), Qt::CaseInsensitive));
        // describe() counts the hidden column and SELECT * does not, so the two differ by exactly
        // one.
        EXPECT_EQ(none.columns().size() + 1, qsizetype(tables.at(QString::fromLatin1(t)).size()));
    }
    // Inserts without a column list, as the program writes these rows; twice the same row.
    for (int i = 0; i < 2; ++i) {
        // Supplies 20 values for the 20 visible columns. If row_id were visible, the server would
        // refuse the statement because the number of values would not match.
        db().exec(QStringLiteral("INSERT INTO tmparrear VALUES (?, 'A1', NULL, NULL, '01-Jan-2026', 10, "
                                 "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 2)"),
                  {QStringLiteral("U1")});
        db().exec(QStringLiteral("INSERT INTO rev_amendment (unit_code, amendment_code, amendment_product_code) "
                                 "VALUES ('U1', 'AM1', 'DLY')"));
    }
    EXPECT_EQ(rowsOf(db(), QStringLiteral("tmparrear")).size(), 2);
    EXPECT_EQ(rowsOf(db(), QStringLiteral("rev_amendment")).size(), 2);
    db().exec(QStringLiteral("INSERT INTO circ_lockmaster VALUES ('U1', 1, 'A1')"));
    try {
        // The code differs in case and has a trailing space, yet the column's collation treats
        // both as equal, so this counts as the same agent's lock.
        db().exec(QStringLiteral("INSERT INTO circ_lockmaster VALUES ('u1', 2, 'a1 ')"));
        ADD_FAILURE() << "a second lock of the agent was taken";
    } catch (const plat::DbError& e) {
        // Asks for the duplicate key error in particular; an insert that failed for another reason
        // would not prove that the key works.
        EXPECT_TRUE(e.isDuplicateKey()) << e.serverText().toStdString();
    }
}

// A database of the version before: the four tables without any key, the agent locks'
// key a unique key of its own, rows in all of them (two lines equal in every column
// among them). Applying the files gives each its key and keeps every row.
TEST_F(Schema, ApplyingGivesTheTablesOfAnEarlierVersionTheirKeys)
{
    // Both snapshots are taken from the freshly made database, before anything is altered. They
    // are the target that the upgraded database must match at the end.
    const QStringList keysBefore = primaryKeys(db(), testenv::databaseName());
    const QStringList indexesBefore = indexes(db(), testenv::databaseName());
    for (const char* t : kSurrogateKeyed)
        db().execRaw(QStringLiteral("ALTER TABLE `%1` DROP COLUMN row_id").arg(QString::fromLatin1(t)));
    // The lock table keeps its uniqueness but loses its primary key, so primaryKeys() lists it as
    // "(none)". With the four surrogate tables that makes the five expected below.
    db().execRaw(QStringLiteral("ALTER TABLE circ_lockmaster DROP PRIMARY KEY, "
                                "ADD UNIQUE KEY uq_circ_lockmaster_agent (unit_code, agent_code)"));
    ASSERT_EQ(primaryKeys(db(), testenv::databaseName()).filter(QStringLiteral(": (none)")).size(), 5);

    // Two bill lines equal in every column, twice over.
    for (const char* sql :
         {"INSERT INTO circ_billdetails (unit_code, bill_no, bill_date, bill_ac_code, bill_debit_amount, bill_slno) "
          "VALUES ('U1', 'VB1', '2026-01-31', 'BILL', 12.5, 1), ('U1', 'VB1', '2026-01-31', 'BILL', 12.5, 1)",
          "INSERT INTO circ_vdlybilldetails (unit_code, bill_no, bill_date, bill_ac_code, bill_trans_id) "
          "VALUES ('U1', 'SB1', '2026-01-31', 'OPBAL', 1), ('U1', 'SB1', '2026-01-31', 'OPBAL', 1)",
          "INSERT INTO rev_amendment (unit_code, amendment_code, amendment_product_code, amendment_plus) "
          "VALUES ('U1', 'AM1', 'DLY', 3)",
          "INSERT INTO tmparrear (unit_code, agent_code) VALUES ('U1', 'A1')",
          "INSERT INTO circ_lockmaster VALUES ('U1', 1, 'A1'), ('U1', 2, 'A2')"})
        db().exec(QString::fromLatin1(sql));
    std::map<QString, QStringList> rows;
    // Read after the inserts and before the upgrade, while row_id does not exist. The later
    // reading matches because the new column is hidden from SELECT *.
    for (const char* t : {"circ_billdetails", "circ_vdlybilldetails", "rev_amendment", "tmparrear", "circ_lockmaster"})
        rows[QString::fromLatin1(t)] = rowsOf(db(), QString::fromLatin1(t));

    plat::applySchema(db(), plat::schemaFolder());

    EXPECT_EQ(primaryKeys(db(), testenv::databaseName()), keysBefore);
    EXPECT_EQ(indexes(db(), testenv::databaseName()), indexesBefore) << "the same keys as a new database's";
    for (const auto& [table, before] : rows) EXPECT_EQ(rowsOf(db(), table), before) << table.toStdString();
    // The two bill lines are equal in all their visible columns, so two distinct row_id values
    // show that each existing row received a number of its own.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(DISTINCT row_id) FROM circ_billdetails")).toInt(), 2);
    // Agent A2 of U1 is already locked by user 2 among the rows kept, so this insert must fail:
    // the key works again after the upgrade.
    EXPECT_THROW(db().exec(QStringLiteral("INSERT INTO circ_lockmaster VALUES ('U1', 3, 'A2')")), plat::DbError);
}

// Uses plain TEST, since it needs a database of its own beside the fixture's. The name is derived
// from the test database's name, which keeps the two apart on the server.
TEST(SchemaFiles, ThePhoneListDatabaseHasItsOwnFile)
{
    const QString cug = testenv::databaseName() + QStringLiteral("_cug");
    plat::ConnectionParams p = testenv::serverParams();
    Db admin = Db::open(QStringLiteral("cug-admin"), p);
    // Clears what an interrupted run may have left behind; otherwise CREATE DATABASE would fail.
    admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(cug));
    admin.execRaw(QStringLiteral("CREATE DATABASE `%1`").arg(cug));
    // Makes the new database the current one, so that statements naming no database, such as the
    // ALTER and INSERT below, act on it.
    admin.execRaw(QStringLiteral("USE `%1`").arg(cug));
    plat::applySchema(admin, plat::schemaFolder() + QStringLiteral("/cug"));
    const auto tables = describe(admin, cug);
    EXPECT_EQ(tables.size(), 2u);
    EXPECT_TRUE(tables.count(QStringLiteral("master")) && tables.count(QStringLiteral("hr_unit")));
    // The list is ordered by table name, so hr_unit comes before master. The entries of master
    // have no natural key and carry the hidden row_id.
    EXPECT_EQ(primaryKeys(admin, cug), (QStringList{"hr_unit: slno", "master: row_id"}));
    // A directory made before its entries had a key gets one, keeping its entries.
    admin.execRaw(QStringLiteral("ALTER TABLE `master` DROP COLUMN row_id"));
    // Two equal entries are added on purpose: the upgrade must number them apart and must not
    // merge them, so the count below stays 2.
    admin.execRaw(QStringLiteral("INSERT INTO `master` (phoneno, name) VALUES ('1', 'Anu'), ('1', 'Anu')"));
    plat::applySchema(admin, plat::schemaFolder() + QStringLiteral("/cug"));
    EXPECT_EQ(primaryKeys(admin, cug), (QStringList{"hr_unit: slno", "master: row_id"}));
    EXPECT_EQ(admin.scalar(QStringLiteral("SELECT COUNT(*) FROM `master`")).toInt(), 2);
    admin.execRaw(QStringLiteral("DROP DATABASE `%1`").arg(cug));
    // Closes the connection under the same name that Db::open was given above.
    Db::close(QStringLiteral("cug-admin"));
}
