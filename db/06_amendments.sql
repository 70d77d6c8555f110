-- Amendments of agents' copies, their reversal reminders, and returns of
-- unsold copies.

-- One row per amendment: an agent's copies of one product and scheme from
-- amendment_date on. Each unit numbers the amendments of each product in its
-- own series, so the code is unique within unit and product, and within a
-- series a later code sorts after an earlier one. The batch update may insert
-- several amendments of one agent, scheme and day; readers order them by
-- created_date, created_time. amendment_use_flag 1 hides the row from users
-- whose user type is 0.
CREATE TABLE IF NOT EXISTS amendment (
  unit_code VARCHAR(20) NOT NULL,
  amendment_code VARCHAR(20) NOT NULL,
  amendment_product_code VARCHAR(20) NOT NULL,
  amendment_agent_code VARCHAR(20) NULL DEFAULT NULL,
  amendment_agent_serialno VARCHAR(20) NULL DEFAULT NULL,
  amendment_scheme_code VARCHAR(20) NULL DEFAULT NULL,
  amendment_date DATE NULL DEFAULT NULL,
  amendment_previous_copies INT NOT NULL DEFAULT 0,
  amendment_plus INT NOT NULL DEFAULT 0,
  amendment_minus INT NOT NULL DEFAULT 0,
  amendment_total INT NOT NULL DEFAULT 0,
  amendment_use_flag TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, amendment_product_code, amendment_code),
  KEY ix_amendment_code (unit_code, amendment_code),
  KEY ix_amendment_agent (unit_code, amendment_product_code, amendment_agent_code, amendment_scheme_code, amendment_date),
  KEY ix_amendment_serialno (unit_code, amendment_product_code, amendment_agent_serialno, amendment_scheme_code, amendment_date),
  KEY ix_amendment_date (unit_code, amendment_product_code, amendment_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One reminder per saved amendment that is to be reversed on a later day:
-- amendment_date is the day of the reversal. Rows are only inserted;
-- amendment_flag stays 0 while the reversal is still to be made.
CREATE TABLE IF NOT EXISTS rev_amendment (
  unit_code VARCHAR(20) NOT NULL,
  amendment_code VARCHAR(20) NOT NULL,
  amendment_product_code VARCHAR(20) NOT NULL,
  amendment_agent_code VARCHAR(20) NULL DEFAULT NULL,
  amendment_agent_serialno VARCHAR(20) NULL DEFAULT NULL,
  amendment_scheme_code VARCHAR(20) NULL DEFAULT NULL,
  amendment_date DATE NULL DEFAULT NULL,
  amendment_previous_copies INT NOT NULL DEFAULT 0,
  amendment_plus INT NOT NULL DEFAULT 0,
  amendment_minus INT NOT NULL DEFAULT 0,
  amendment_total INT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  amendment_flag TINYINT NOT NULL DEFAULT 0,
  row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (row_id),
  KEY ix_rev_amendment_date (unit_code, amendment_product_code, amendment_date, amendment_flag)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A table made before it had its key gets it.
ALTER TABLE rev_amendment ADD COLUMN IF NOT EXISTS row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;

-- One row per return of unsold copies ("VSP" and "VDLY"), numbered per unit
-- and product ("VRET_" / "VDRET_" + unit). return_date places the return in a
-- billing period; return_entry_date is the issue day whose copies came back.
-- return_copies is a whole number of copies. Cancelled returns keep their row
-- with return_cancel_flag 1.
CREATE TABLE IF NOT EXISTS circ_return (
  unit_code VARCHAR(20) NOT NULL,
  return_code VARCHAR(20) NOT NULL,
  return_date DATE NULL DEFAULT NULL,
  return_entry_date DATE NULL DEFAULT NULL,
  return_agent_serialno VARCHAR(20) NULL DEFAULT '',
  return_agent_code VARCHAR(20) NULL DEFAULT NULL,
  return_product_code VARCHAR(20) NOT NULL,
  return_scheme_code VARCHAR(20) NULL DEFAULT NULL,
  return_remarks VARCHAR(255) NULL DEFAULT NULL,
  return_copies INT NOT NULL DEFAULT 0,
  return_amount DECIMAL(18,6) NOT NULL DEFAULT 0,
  return_cancel_flag TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, return_product_code, return_code),
  KEY ix_circ_return_code (unit_code, return_code),
  KEY ix_circ_return_date (unit_code, return_product_code, return_date),
  KEY ix_circ_return_agent (unit_code, return_product_code, return_agent_code, return_date),
  KEY ix_circ_return_entry (unit_code, return_product_code, return_entry_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A database made when the copies were a decimal column.
ALTER TABLE circ_return MODIFY COLUMN return_copies INT NOT NULL DEFAULT 0;
