-- Period-end books generated after the bills: outstanding, trial balance, sales
-- day books, book debts and the control account. Each generator deletes the rows
-- of its unit (and product or scheme) and period, then inserts them again; the
-- rows are never edited and carry no audit columns.

-- Vesper paper outstanding: one row per unit, billing week, agent and scheme.
-- os_bill_period is the period text "dd-MMM-yyyy To dd-MMM-yyyy". Each week's
-- os_sec_bal carries forward into the next week's.
CREATE TABLE IF NOT EXISTS circ_outstanding (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) DEFAULT NULL,
  os_agent_code VARCHAR(20) NOT NULL,
  os_lastday_copy INT DEFAULT NULL,
  os_op_bal DECIMAL(18,6) DEFAULT NULL,
  os_prev_bill DECIMAL(18,6) DEFAULT NULL,
  os_receipt DECIMAL(18,6) DEFAULT NULL,
  os_ret_copy INT DEFAULT NULL,
  os_ret_amt DECIMAL(18,6) DEFAULT NULL,
  os_sale_copy INT DEFAULT NULL,
  os_sale_amt DECIMAL(18,6) DEFAULT NULL,
  os_total_os DECIMAL(18,6) DEFAULT NULL,
  os_closing_bal DECIMAL(18,6) DEFAULT NULL,
  os_sec_bal DECIMAL(18,6) DEFAULT NULL,
  os_bill_period VARCHAR(26) NOT NULL,
  os_agent_scheme_code VARCHAR(20) NOT NULL,
  os_from_date DATE DEFAULT NULL,
  os_to_date DATE DEFAULT NULL,
  PRIMARY KEY (unit_code, os_bill_period, os_agent_code, os_agent_scheme_code),
  KEY ix_outstanding_dates (unit_code, os_from_date, os_to_date),
  KEY ix_outstanding_agent (unit_code, os_agent_code, os_to_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Second daily outstanding: the same columns and key as circ_outstanding.
-- os_sec_bal is always 0.
CREATE TABLE IF NOT EXISTS circ_vdlyoutstanding (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) DEFAULT NULL,
  os_agent_code VARCHAR(20) NOT NULL,
  os_lastday_copy INT DEFAULT NULL,
  os_op_bal DECIMAL(18,6) DEFAULT NULL,
  os_prev_bill DECIMAL(18,6) DEFAULT NULL,
  os_receipt DECIMAL(18,6) DEFAULT NULL,
  os_ret_copy INT DEFAULT NULL,
  os_ret_amt DECIMAL(18,6) DEFAULT NULL,
  os_sale_copy INT DEFAULT NULL,
  os_sale_amt DECIMAL(18,6) DEFAULT NULL,
  os_total_os DECIMAL(18,6) DEFAULT NULL,
  os_closing_bal DECIMAL(18,6) DEFAULT NULL,
  os_sec_bal DECIMAL(18,6) DEFAULT NULL,
  os_bill_period VARCHAR(26) NOT NULL,
  os_agent_scheme_code VARCHAR(20) NOT NULL,
  os_from_date DATE DEFAULT NULL,
  os_to_date DATE DEFAULT NULL,
  PRIMARY KEY (unit_code, os_bill_period, os_agent_code, os_agent_scheme_code),
  KEY ix_vdlyoutstanding_dates (unit_code, os_from_date, os_to_date),
  KEY ix_vdlyoutstanding_agent (unit_code, os_agent_code, os_to_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Daily outstanding: one row per unit, agent and billing month.
-- os_short_amt is the ledger balance less the month's bill, in whole rupees.
-- os_bill_contr is the month's bill amount (os_bill_amt) and os_prev_bill_contr the
-- os_bill_amt of the agent's row of the period before (0 without one); the collection
-- target reads them as the two months' contributions.
CREATE TABLE IF NOT EXISTS circ_dlyoutstanding (
  unit_code VARCHAR(20) NOT NULL,
  os_agent_code VARCHAR(20) NOT NULL,
  os_short_amt DECIMAL(18,6) DEFAULT NULL,
  os_sec_bal DECIMAL(18,6) DEFAULT NULL,
  os_ledger_bal DECIMAL(18,6) DEFAULT NULL,
  os_bill_amt DECIMAL(18,6) DEFAULT NULL,
  os_copy INT DEFAULT NULL,
  os_from_date DATE NOT NULL,
  os_to_date DATE NOT NULL,
  os_bill_contr DECIMAL(18,6) DEFAULT NULL,
  os_prev_bill_contr DECIMAL(18,6) DEFAULT NULL,
  PRIMARY KEY (unit_code, os_agent_code, os_from_date, os_to_date),
  KEY ix_dlyoutstanding_dates (unit_code, os_from_date, os_to_date),
  KEY ix_dlyoutstanding_to (unit_code, os_to_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Trial balance of the daily: one row per agent and billing month whose closing
-- balance is not zero. The balance is tb_debit_amount + tb_credit_amount (a
-- credit balance stands negative in tb_credit_amount); the next month's bill
-- takes its opening balances from here.
CREATE TABLE IF NOT EXISTS circ_trialbalance (
  unit_code VARCHAR(20) NOT NULL,
  tb_product_code VARCHAR(20) NOT NULL,
  tb_agent_serialno VARCHAR(20) DEFAULT NULL,
  tb_agent_code VARCHAR(20) NOT NULL,
  tb_debit_amount DECIMAL(18,6) DEFAULT NULL,
  tb_credit_amount DECIMAL(18,6) DEFAULT NULL,
  tb_from_date DATE NOT NULL,
  tb_to_date DATE NOT NULL,
  PRIMARY KEY (unit_code, tb_product_code, tb_from_date, tb_to_date, tb_agent_code),
  KEY ix_trialbalance_agent (unit_code, tb_agent_code, tb_from_date, tb_to_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Sales day books: one row per bill, book and billing period. The daily's book
-- (product_code "DLY") fills every column; the weekly's book ("WKLY") puts the
-- weekly copies and value in sb_daily_copy and sb_daily_value and leaves the
-- Sunday, total, contribution and interest columns empty.
CREATE TABLE IF NOT EXISTS circ_salesdaybook (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) NOT NULL,
  sb_agent_code VARCHAR(20) NOT NULL,
  sb_agent_bill_no VARCHAR(30) DEFAULT NULL,
  sb_daily_copy INT DEFAULT NULL,
  sb_daily_value DECIMAL(18,6) DEFAULT NULL,
  sb_sunday_copy INT DEFAULT NULL,
  sb_sunday_value DECIMAL(18,6) DEFAULT NULL,
  sb_total_copy INT DEFAULT NULL,
  sb_total_value DECIMAL(18,6) DEFAULT NULL,
  sb_sec_contribution DECIMAL(18,6) DEFAULT NULL,
  sb_int_sec DECIMAL(18,6) DEFAULT NULL,
  sb_from_date DATE NOT NULL,
  sb_to_date DATE NOT NULL,
  PRIMARY KEY (unit_code, product_code, sb_from_date, sb_to_date, sb_agent_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Book debts: one row per agent and as-on date (the billing period's last day):
-- the agent's opening balance of June 2006, all its receipts and all its billed
-- sales. There is no product column: a run for another product with the same
-- as-on date replaces the rows.
CREATE TABLE IF NOT EXISTS circ_bankdebts (
  unit_code VARCHAR(20) NOT NULL,
  bd_agent_code VARCHAR(20) NOT NULL,
  bd_opbal DECIMAL(18,6) DEFAULT NULL,
  bd_rec DECIMAL(18,6) DEFAULT NULL,
  bd_bills DECIMAL(18,6) DEFAULT NULL,
  bd_ason_date DATE NOT NULL,
  PRIMARY KEY (unit_code, bd_ason_date, bd_agent_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Control account of the daily's sales ledger: twenty heads per unit, product,
-- billing period and use flag (1 built over all lines, 0 over the lines users of
-- user type 0 may see). control_type: 1 bill account, 2 security account,
-- 3 sale copies (copies in the credit column). A head is named by its priority:
-- the caption alone repeats ("Security Contribution").
CREATE TABLE IF NOT EXISTS circ_control (
  unit_code VARCHAR(20) NOT NULL,
  control_pdt_code VARCHAR(20) NOT NULL,
  control_head VARCHAR(40) DEFAULT NULL,
  control_debit_amt DECIMAL(18,6) DEFAULT NULL,
  control_credit_amt DECIMAL(18,6) DEFAULT NULL,
  control_type INT DEFAULT NULL,
  control_from_date DATE NOT NULL,
  control_to_date DATE NOT NULL,
  control_use_flag TINYINT NOT NULL DEFAULT 0,
  control_priority INT NOT NULL,
  PRIMARY KEY (unit_code, control_pdt_code, control_from_date, control_to_date, control_use_flag, control_priority)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
