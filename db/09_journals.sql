-- Journal entries: debits and credits on an agent's account against account heads.

-- One row per journal: keyed on the journal screen (je_type 0) or written by the
-- bill runs of the daily and the second daily (je_type 1, bonus journals 8, with
-- je_bill_no naming the bill). Journals are never edited (the modified_* columns
-- stay empty); je_cancel_flag and je_use_flag are set outside the program.
-- created_date is a DATE whatever separator the writer uses; created_by holds the
-- user id as a number.
-- Journal numbers are unique within a unit across all products, so the unit's
-- journal series of the different products must not hand out the same codes.
CREATE TABLE IF NOT EXISTS circ_journalentry (
  unit_code VARCHAR(20) NOT NULL,
  je_code VARCHAR(30) NOT NULL,
  je_product_code VARCHAR(20) DEFAULT NULL,
  je_date DATE DEFAULT NULL,
  je_agent_code VARCHAR(20) DEFAULT NULL,
  je_agent_serialno VARCHAR(20) DEFAULT NULL,
  je_journal_code VARCHAR(20) DEFAULT NULL,
  je_voucher_no VARCHAR(30) DEFAULT NULL,
  je_debit_amt DECIMAL(18,6) DEFAULT NULL,
  je_credit_amt DECIMAL(18,6) DEFAULT NULL,
  je_narration VARCHAR(255) DEFAULT NULL,
  -- 1 when the journal posts to the agent's security deposit
  je_aff_sec TINYINT NOT NULL DEFAULT 0,
  -- 0 keyed, 1 written by a bill run, 8 bonus journal of the daily bill run
  je_type TINYINT NOT NULL DEFAULT 0,
  je_bill_no VARCHAR(30) NOT NULL DEFAULT '',
  je_bonus_per DECIMAL(18,6) NOT NULL DEFAULT 0,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  je_cancel_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 hides the journal from users of user type 0
  je_use_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 once adjustments have settled the whole amount
  je_util_flag TINYINT NOT NULL DEFAULT 0,
  modified_by INT DEFAULT NULL,
  modified_date DATE DEFAULT NULL,
  modified_time TIME DEFAULT NULL,
  PRIMARY KEY (unit_code, je_code),
  KEY ix_journal_agent (unit_code, je_agent_code, je_date),
  KEY ix_journal_day (unit_code, je_product_code, je_date),
  KEY ix_journal_bill (unit_code, je_product_code, je_bill_no, je_type),
  KEY ix_journal_head (unit_code, je_journal_code, je_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
