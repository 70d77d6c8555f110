-- Post-dated cheques: cheques handed in before their due day.

-- One row per post-dated cheque, named by unit, product and cheque number. It
-- settles the agent's open debits when it is entered (circ_adjustbill rows name
-- it by pdc_no) and becomes a receipt once transferred. Never edited (the
-- modified_* columns stay empty); cancelled by its flag.
-- pdc_util_flag is written as the text "0" or "1"; it is kept as a 0/1 flag like
-- rec_util_flag, into which the transfer copies it.
CREATE TABLE IF NOT EXISTS circ_pdc (
  unit_code VARCHAR(20) NOT NULL,
  pdc_product_code VARCHAR(20) NOT NULL,
  -- due day
  pdc_date DATE DEFAULT NULL,
  pdc_no VARCHAR(30) NOT NULL,
  pdc_agent_code VARCHAR(20) DEFAULT NULL,
  pdc_agent_serialno VARCHAR(20) DEFAULT NULL,
  -- position in the payment-type list: 0 cash, 1 cheque, 2 demand draft
  pdc_pay_type INT DEFAULT NULL,
  -- 0 sales money, 1 security deposit
  pdc_sales_security TINYINT NOT NULL DEFAULT 0,
  pdc_bank_code VARCHAR(20) DEFAULT NULL,
  -- 0 local, 1 out station, 2 direct, -1 none (cash)
  pdc_chq_type INT DEFAULT NULL,
  pdc_chq_no VARCHAR(30) DEFAULT NULL,
  pdc_chq_date DATE DEFAULT NULL,
  pdc_remarks VARCHAR(255) DEFAULT NULL,
  pdc_total DECIMAL(18,6) DEFAULT NULL,
  pdc_status DECIMAL(18,6) DEFAULT 0,
  pdc_cancel_flag TINYINT NOT NULL DEFAULT 0,
  pdc_scheme_code VARCHAR(20) DEFAULT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  -- 1 when the whole amount was set against open debits at entry
  pdc_util_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 once turned into a receipt
  pdc_transfer_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 bars a cancellation
  pdc_print_flag TINYINT NOT NULL DEFAULT 0,
  -- 1 hides the cheque from users of user type 0
  pdc_use_flag TINYINT NOT NULL DEFAULT 0,
  modified_by INT DEFAULT NULL,
  modified_date DATE DEFAULT NULL,
  modified_time TIME DEFAULT NULL,
  PRIMARY KEY (unit_code, pdc_product_code, pdc_no),
  KEY ix_pdc_agent (unit_code, pdc_agent_code, pdc_date),
  KEY ix_pdc_day (unit_code, pdc_product_code, pdc_date),
  KEY ix_pdc_no (unit_code, pdc_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
