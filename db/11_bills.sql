-- Bills: the monthly bills of the daily (with their calendar lines), the weekly
-- bills of the Vesper paper and of the second daily. Written by the bill runs only:
-- a bill is replaced by deleting it and writing it again under the same number.
-- Other screens change nothing but the settled flag bill_util_flag.
-- Bill headers carry the user, day and time of the run (created_*); created_by is
-- the user id as a number, created_date a DATE.

-- Header of a monthly bill of the daily, one per agent and billing period.
-- bill_date is the period's last day.
CREATE TABLE IF NOT EXISTS circ_dlybill (
  unit_code VARCHAR(20) NOT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_agent_serialno VARCHAR(20) DEFAULT NULL,
  bill_agent_code VARCHAR(20) DEFAULT NULL,
  bill_product_code VARCHAR(20) DEFAULT NULL,
  bill_scheme_code VARCHAR(20) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  PRIMARY KEY (unit_code, bill_no),
  KEY ix_dlybill_no (bill_no),
  KEY ix_dlybill_agent (unit_code, bill_agent_code, bill_date),
  KEY ix_dlybill_serial (unit_code, bill_agent_serialno, bill_date),
  KEY ix_dlybill_date (unit_code, bill_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Ledger lines of the daily's bills (the daily's sales ledger). Kinds and groups:
-- "OPBAL" 0, "BILL" 1, "RCPT" 2, "JOUR" and "TTS" 3, "INSEC" 4, "SC" and
-- "SOPBAL" 5, "SRCPT" 6, "TFS" 7, bonus "JOUR" 8. A negative opening or security
-- opening balance stands as a negative credit with a debit of 0.
-- Every line has its own id bill_trans_id, unique within the unit; receipts,
-- post-dated cheques and bill adjustment name a line by it. Columns a kind of
-- line does not use are left empty.
CREATE TABLE IF NOT EXISTS circ_dlybilldetails (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) DEFAULT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_ac_code VARCHAR(20) DEFAULT NULL,
  bill_copies INT DEFAULT NULL,
  bill_ratepercopy DECIMAL(18,6) DEFAULT NULL,
  bill_comm_amt DECIMAL(18,6) DEFAULT NULL,
  bill_debit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_credit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_slno INT DEFAULT NULL,
  bill_type INT DEFAULT NULL,
  bill_pdt_code VARCHAR(20) DEFAULT NULL,
  bill_sec_per DECIMAL(18,6) DEFAULT NULL,
  bill_comm_per DECIMAL(18,6) DEFAULT NULL,
  bill_agent_code VARCHAR(20) DEFAULT NULL,
  bill_trans_id VARCHAR(30) NOT NULL,
  bill_rec_no VARCHAR(30) DEFAULT NULL,
  bill_chq_dd VARCHAR(30) DEFAULT NULL,
  bill_chq_date DATE DEFAULT NULL,
  bill_rec_type INT DEFAULT NULL,
  bill_x_rec_no VARCHAR(30) DEFAULT NULL,
  -- 1 once the line is settled in full by adjustments
  bill_util_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 hides the line from users of user type 0
  bill_use_flag TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, bill_trans_id),
  KEY ix_dlybilldet_bill (bill_no),
  KEY ix_dlybilldet_agent (unit_code, bill_agent_code, bill_date),
  KEY ix_dlybilldet_date (unit_code, bill_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Calendar lines of the daily's bills (the agent's calendar account): the columns
-- of circ_dlybilldetails up to bill_x_rec_no, plus the settled flag, which the
-- calendar receipts set for a whole bill number. The lines take their ids from
-- the same series as the daily's lines and belong to the circ_dlybill header
-- with the same bill_no.
CREATE TABLE IF NOT EXISTS circ_calbilldetails (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) DEFAULT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_ac_code VARCHAR(20) DEFAULT NULL,
  bill_copies INT DEFAULT NULL,
  bill_ratepercopy DECIMAL(18,6) DEFAULT NULL,
  bill_comm_amt DECIMAL(18,6) DEFAULT NULL,
  bill_debit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_credit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_slno INT DEFAULT NULL,
  bill_type INT DEFAULT NULL,
  bill_pdt_code VARCHAR(20) DEFAULT NULL,
  bill_sec_per DECIMAL(18,6) DEFAULT NULL,
  bill_comm_per DECIMAL(18,6) DEFAULT NULL,
  bill_agent_code VARCHAR(20) DEFAULT NULL,
  bill_trans_id VARCHAR(30) NOT NULL,
  bill_rec_no VARCHAR(30) DEFAULT NULL,
  bill_chq_dd VARCHAR(30) DEFAULT NULL,
  bill_chq_date DATE DEFAULT NULL,
  bill_rec_type INT DEFAULT NULL,
  bill_x_rec_no VARCHAR(30) DEFAULT NULL,
  bill_util_flag TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, bill_trans_id),
  KEY ix_calbilldet_bill (bill_no),
  KEY ix_calbilldet_agent (unit_code, bill_agent_code, bill_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Header of a weekly bill of the Vesper paper. Lines join their header on
-- bill_no alone, so a bill number is unique over all units.
-- bill_sec_per is the agent's security-deposit percentage when the bill was made.
CREATE TABLE IF NOT EXISTS circ_bill (
  unit_code VARCHAR(20) NOT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_agent_serialno VARCHAR(20) DEFAULT NULL,
  bill_agent_code VARCHAR(20) DEFAULT NULL,
  bill_product_code VARCHAR(20) DEFAULT NULL,
  bill_scheme_code VARCHAR(20) DEFAULT NULL,
  bill_sec_per DECIMAL(18,6) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  PRIMARY KEY (unit_code, bill_no),
  UNIQUE KEY uq_bill_no (bill_no),
  KEY ix_bill_agent (unit_code, bill_agent_code, bill_date),
  KEY ix_bill_date (unit_code, bill_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Ledger lines of the Vesper paper's bills: "BILL" 1, "RCPT" 2, "JOUR" 3, "RTN" 4.
-- A line belongs to its header through bill_no alone; it has no agent code, no
-- line id and no product beyond product_code, so it has no key of its own: row_id
-- is an invisible surrogate key (SELECT * and inserts without a column list leave it
-- out). Lines are listed by bill_date and bill_slno.
CREATE TABLE IF NOT EXISTS circ_billdetails (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) DEFAULT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_ac_code VARCHAR(20) DEFAULT NULL,
  bill_copies INT DEFAULT NULL,
  bill_ratepercopy DECIMAL(18,6) DEFAULT NULL,
  bill_comm_amt DECIMAL(18,6) DEFAULT NULL,
  bill_debit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_credit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_slno INT DEFAULT NULL,
  bill_type INT DEFAULT NULL,
  bill_rec_no VARCHAR(30) DEFAULT NULL,
  bill_chq_dd VARCHAR(30) DEFAULT NULL,
  bill_chq_date DATE DEFAULT NULL,
  bill_x_rec_no VARCHAR(30) DEFAULT NULL,
  row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (row_id),
  KEY ix_billdet_bill (bill_no, bill_date, bill_slno),
  KEY ix_billdet_week (unit_code, bill_date, bill_no, bill_ac_code, bill_type, bill_debit_amount,
                       bill_credit_amount, bill_copies)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A table made before it had its key gets it.
ALTER TABLE circ_billdetails ADD COLUMN IF NOT EXISTS row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;

-- The lines of a unit's weeks are read by date and summed by bill and kind (the
-- outstanding, the bills and ledgers): the date key carries the summed columns, so
-- those reads never look a line up in the table. A database made with the date key
-- alone gets the wider one.
CREATE INDEX IF NOT EXISTS ix_billdet_week ON circ_billdetails
  (unit_code, bill_date, bill_no, bill_ac_code, bill_type, bill_debit_amount, bill_credit_amount, bill_copies);
DROP INDEX IF EXISTS ix_billdet_date ON circ_billdetails;

-- Header of a weekly bill of the second daily. Lines join their header on
-- bill_no alone, so a bill number is unique over all units.
-- bill_sec_contr is the agent's security-contribution percentage when the bill
-- was made; the bill run passes it as text, it is kept as a number like every
-- other percentage.
CREATE TABLE IF NOT EXISTS circ_vdlybill (
  unit_code VARCHAR(20) NOT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_agent_serialno VARCHAR(20) DEFAULT NULL,
  bill_agent_code VARCHAR(20) DEFAULT NULL,
  bill_product_code VARCHAR(20) DEFAULT NULL,
  bill_scheme_code VARCHAR(20) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  bill_sec_contr DECIMAL(18,6) DEFAULT NULL,
  PRIMARY KEY (unit_code, bill_no),
  UNIQUE KEY uq_vdlybill_no (bill_no),
  KEY ix_vdlybill_agent (unit_code, bill_agent_code, bill_date),
  KEY ix_vdlybill_date (unit_code, bill_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Lines of the second daily's bills (its ledger): "OPBAL" 0, "SOPBAL" 11, "BILL" 1,
-- "RCPT" and "SRCPT" 2, "JOUR" 3, "SC" 5; product_code "SUN" on a Sunday's sale.
-- Unlike the daily's bills, the opening and security opening balances stand
-- signed in the debit column (negative when the agent is in credit): readers must
-- not add debit and credit of these lines.
-- bill_trans_id is a plain number here, 1 on the two balance lines; it does not
-- identify a line, so the table has no key of its own: row_id is an invisible
-- surrogate key, as in circ_billdetails. bill_sec_per and
-- bill_comm_per (contribution line) arrive as text and are kept as numbers.
CREATE TABLE IF NOT EXISTS circ_vdlybilldetails (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) DEFAULT NULL,
  bill_no VARCHAR(30) NOT NULL,
  bill_date DATE DEFAULT NULL,
  bill_ac_code VARCHAR(20) DEFAULT NULL,
  bill_copies INT DEFAULT NULL,
  bill_ratepercopy DECIMAL(18,6) DEFAULT NULL,
  bill_comm_amt DECIMAL(18,6) DEFAULT NULL,
  bill_debit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_credit_amount DECIMAL(18,6) DEFAULT NULL,
  bill_slno INT DEFAULT NULL,
  bill_type INT DEFAULT NULL,
  bill_pdt_code VARCHAR(20) DEFAULT NULL,
  bill_sec_per DECIMAL(18,6) DEFAULT NULL,
  bill_comm_per DECIMAL(18,6) DEFAULT NULL,
  bill_agent_code VARCHAR(20) DEFAULT NULL,
  bill_trans_id INT DEFAULT NULL,
  bill_rec_no VARCHAR(30) DEFAULT NULL,
  bill_chq_dd VARCHAR(30) DEFAULT NULL,
  bill_chq_date DATE DEFAULT NULL,
  row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (row_id),
  KEY ix_vdlybilldet_bill (bill_no, bill_date, bill_slno),
  KEY ix_vdlybilldet_agent (unit_code, bill_agent_code, bill_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A table made before it had its key gets it.
ALTER TABLE circ_vdlybilldetails ADD COLUMN IF NOT EXISTS row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
