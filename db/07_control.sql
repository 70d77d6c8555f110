-- Closed days, billed periods and agent locks.

-- One row per closed day ("AMEND", "RCPT", "JOUR", "PDC") or generated billing
-- period ("BILL", with its period text in entry_period) of a unit and product.
-- Rows are only ever added; the key makes closing the same day twice impossible.
-- created_date holds the day closed (the period's last day on "BILL" rows),
-- not the day the row was written.
CREATE TABLE IF NOT EXISTS circ_finalize (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) NOT NULL,
  entry_type VARCHAR(20) NOT NULL,
  entry_date DATE NOT NULL,
  entry_period VARCHAR(26) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, product_code, entry_type, entry_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Agent locks: one row while a user has an agent open for money entry
-- (daily receipt, post-dated cheque, bill adjustment). Inserted without a
-- column list, so the three columns stay in this order. user_id holds the
-- numeric user id, the same number userdetails.user_id carries. The primary
-- key on unit and agent makes checking and taking a lock one atomic step.
CREATE TABLE IF NOT EXISTS circ_lockmaster (
  unit_code VARCHAR(20) NOT NULL,
  user_id INT NOT NULL,
  agent_code VARCHAR(20) NOT NULL,
  PRIMARY KEY (unit_code, agent_code),
  KEY ix_circ_lockmaster_user (unit_code, user_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A table made when the key on unit and agent was a unique key of its own: the same
-- columns become its primary key.
ALTER TABLE circ_lockmaster ADD PRIMARY KEY IF NOT EXISTS (unit_code, agent_code);
ALTER TABLE circ_lockmaster DROP INDEX IF EXISTS uq_circ_lockmaster_agent;

-- One row per document saved from an entry screen (receipts, post-dated cheques,
-- journals, bill adjustments, amendments, agents ...), written in the saving
-- transaction under the key the screen made for that save. When the connection was
-- lost while a save was being committed, the screen asks by its key whether the server
-- kept the save; and the key, unique, stores one save once however often it is sent.
-- doc_table and doc_no name the document the save stored. A row without doc_no is the
-- entry's own claim of the key after a lost answer (common/save_key.h): the save was not
-- kept, and no save of that key can be kept any more.
CREATE TABLE IF NOT EXISTS circ_savekeys (
  save_key CHAR(36) NOT NULL,
  unit_code VARCHAR(20) NULL DEFAULT NULL,
  doc_table VARCHAR(64) NOT NULL,
  doc_no VARCHAR(50) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (save_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;
