-- Receipts: money taken from agents, its matching against open debits,
-- the calendar receipts' matching, and receipts from parties who are not agents.

-- One row per receipt taken from an agent, for the daily, the Vesper paper,
-- the second daily or the calendar; the transfer of a due post-dated cheque
-- writes one too. Receipts are never edited (the modified_* columns stay empty)
-- and never deleted: a cancellation sets rec_cancel_flag.
-- created_date is a DATE whatever separator the writer uses ("yyyy/mm/dd" or
-- "yyyy-mm-dd" name the same day); created_by holds the user id as a number.
-- Receipt numbers are unique within a unit across all products, so the unit's
-- series of the different products must not hand out the same codes.
CREATE TABLE IF NOT EXISTS circ_receipt (
  unit_code VARCHAR(20) NOT NULL,
  rec_product_code VARCHAR(20) DEFAULT NULL,
  rec_date DATE DEFAULT NULL,
  rec_no VARCHAR(30) NOT NULL,
  rec_agent_code VARCHAR(20) DEFAULT NULL,
  rec_agent_serialno VARCHAR(20) DEFAULT NULL,
  -- position in the payment-type list: 0 cash, 1 cheque, 2 demand draft
  rec_pay_type INT DEFAULT NULL,
  -- 0 sales money, 1 security deposit
  rec_sales_security TINYINT NOT NULL DEFAULT 0,
  rec_bank_code VARCHAR(20) DEFAULT NULL,
  -- 0 local, 1 out station, 2 direct, -1 none (cash)
  rec_chq_type INT DEFAULT NULL,
  rec_chq_no VARCHAR(30) DEFAULT NULL,
  rec_chq_date DATE DEFAULT NULL,
  rec_remarks VARCHAR(255) DEFAULT NULL,
  rec_total DECIMAL(18,6) DEFAULT NULL,
  rec_status DECIMAL(18,6) DEFAULT 0,
  rec_cancel_flag TINYINT NOT NULL DEFAULT 0,
  rec_scheme_code VARCHAR(20) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  -- 1 once the whole amount is matched against debits
  rec_util_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 hides the receipt from users of user type 0
  rec_use_flag TINYINT NOT NULL DEFAULT 0,
  -- number of the post-dated cheque the receipt was transferred from, else empty
  rec_pdc_no VARCHAR(30) NOT NULL DEFAULT '',
  rec_print_flag TINYINT NOT NULL DEFAULT 0,
  -- second receipt number, empty until the renumbering gives one
  x_rec_no VARCHAR(30) NOT NULL DEFAULT '',
  modified_by INT DEFAULT NULL,
  modified_date DATE DEFAULT NULL,
  modified_time TIME DEFAULT NULL,
  PRIMARY KEY (unit_code, rec_no),
  KEY ix_receipt_agent (unit_code, rec_agent_code, rec_date),
  KEY ix_receipt_day (unit_code, rec_product_code, rec_date),
  KEY ix_receipt_second_no (unit_code, x_rec_no),
  KEY ix_receipt_pdc (unit_code, rec_pdc_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per match of an amount of a credit (receipt, post-dated cheque or
-- credit journal) with a debit (daily bill line or debit journal).
-- Kinds: 'B' bill line (bill_trans_id), 'D' debit journal and 'C' credit journal
-- (je_code), 'R' receipt (rec_no) or post-dated cheque (pdc_no).
-- Rows are inserted without a column list: the eleven columns and their order
-- are fixed, and no column may be added.
-- Adjustments record who wrote them and when: created_by is the user id as a
-- number, created_date a DATE.
CREATE TABLE IF NOT EXISTS circ_adjustbill (
  unit_code VARCHAR(20) NOT NULL,
  adjust_no VARCHAR(30) NOT NULL,
  adjust_entry_type VARCHAR(1) DEFAULT NULL,
  adjust_entry_id VARCHAR(30) DEFAULT NULL,
  adjust_type VARCHAR(1) DEFAULT NULL,
  adjust_id VARCHAR(30) DEFAULT NULL,
  adjust_amount DECIMAL(18,6) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  adjust_cancel_flag TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, adjust_no),
  KEY ix_adjust_entry (unit_code, adjust_entry_type, adjust_entry_id),
  KEY ix_adjust_other (unit_code, adjust_type, adjust_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per remit of a calendar receipt on a calendar bill line: the entry side
-- is the receipt ('R', rec_no), the other side the line ('B', its own number
-- bill_trans_id, so that each line of a bill is paid on its own).
-- Same layout as circ_adjustbill; inserted without a column list, so the eleven
-- columns and their order are fixed. Carries the writer, day and time of the save.
CREATE TABLE IF NOT EXISTS circ_caladjustbill (
  unit_code VARCHAR(20) NOT NULL,
  adjust_no VARCHAR(30) NOT NULL,
  adjust_entry_type VARCHAR(1) DEFAULT NULL,
  adjust_entry_id VARCHAR(30) DEFAULT NULL,
  adjust_type VARCHAR(1) DEFAULT NULL,
  adjust_id VARCHAR(30) DEFAULT NULL,
  adjust_amount DECIMAL(18,6) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  adjust_cancel_flag TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, adjust_no),
  KEY ix_caladjust_entry (unit_code, adjust_entry_type, adjust_entry_id),
  KEY ix_caladjust_other (unit_code, adjust_type, adjust_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per general receipt: money from a party who is not an agent, paid for
-- one of the purposes in circ_scheme. Never edited; cancelled by its flag.
CREATE TABLE IF NOT EXISTS circ_genreceipt (
  unit_code VARCHAR(20) NOT NULL,
  grec_no VARCHAR(30) NOT NULL,
  grec_date DATE DEFAULT NULL,
  grec_party_name VARCHAR(100) DEFAULT NULL,
  grec_party_add1 VARCHAR(100) DEFAULT NULL,
  grec_party_add2 VARCHAR(100) DEFAULT NULL,
  grec_party_add3 VARCHAR(100) DEFAULT NULL,
  grec_scheme_code VARCHAR(20) DEFAULT NULL,
  grec_amount DECIMAL(18,6) DEFAULT NULL,
  -- position in the payment-type list: 0 cash, 1 cheque, 2 demand draft
  grec_pay_type INT DEFAULT NULL,
  -- 0 local, 1 out station, 2 direct, -1 none (cash)
  grec_chq_type INT DEFAULT NULL,
  grec_chqddno VARCHAR(30) DEFAULT NULL,
  grec_chqdddate DATE DEFAULT NULL,
  grec_bank_code VARCHAR(20) DEFAULT NULL,
  grec_cancel_flag TINYINT NOT NULL DEFAULT 0,
  grec_remarks VARCHAR(255) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  grec_print_flag TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, grec_no),
  KEY ix_genreceipt_day (unit_code, grec_date),
  KEY ix_genreceipt_scheme (grec_scheme_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The purposes a general receipt can be taken for, the same for every unit.
-- Kept outside the program; it only reads them.
CREATE TABLE IF NOT EXISTS circ_scheme (
  scheme_code VARCHAR(20) NOT NULL,
  scheme_name VARCHAR(100) DEFAULT NULL,
  PRIMARY KEY (scheme_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
