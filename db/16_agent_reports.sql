-- Agent reports: the arrear statement's output row and the Malayalam dictionary.

-- Output of the agent arrear statement: Print empties the table and writes the
-- statement shown as its one row, for the whole system. Nothing reads it back.
-- agent_date is the date as shown ("dd-MMM-yyyy"); agent_name and agent_address
-- are the agent's Malayalam name and place; month_name1 to month_name3 are the
-- statement's month headings. row_id, an invisible surrogate key (the row has
-- none of its own), is no column of the statement: SELECT * and inserts without a
-- column list leave it out.
CREATE TABLE IF NOT EXISTS tmparrear (
  unit_code VARCHAR(20) DEFAULT NULL,
  agent_code VARCHAR(20) DEFAULT NULL,
  agent_name VARCHAR(100) DEFAULT NULL,
  agent_address VARCHAR(100) DEFAULT NULL,
  agent_date VARCHAR(20) DEFAULT NULL,
  previous_balance DECIMAL(18,6) DEFAULT NULL,
  month_name1 VARCHAR(40) DEFAULT NULL,
  opening_bal1 DECIMAL(18,6) DEFAULT NULL,
  bill_amount1 DECIMAL(18,6) DEFAULT NULL,
  free_commission1 DECIMAL(18,6) DEFAULT NULL,
  scheme_commission1 DECIMAL(18,6) DEFAULT NULL,
  month_bill1 DECIMAL(18,6) DEFAULT NULL,
  month_name2 VARCHAR(40) DEFAULT NULL,
  amount_paid2 DECIMAL(18,6) DEFAULT NULL,
  cheque_bounce2 DECIMAL(18,6) DEFAULT NULL,
  total_paid2 DECIMAL(18,6) DEFAULT NULL,
  current_bill_amount2 DECIMAL(18,6) DEFAULT NULL,
  ledger_balance2 DECIMAL(18,6) DEFAULT NULL,
  month_name3 VARCHAR(40) DEFAULT NULL,
  amount_paid3 DECIMAL(18,6) DEFAULT NULL,
  row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE,
  PRIMARY KEY (row_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
-- A table made before it had its key gets it.
ALTER TABLE tmparrear ADD COLUMN IF NOT EXISTS row_id BIGINT UNSIGNED NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;

-- English words (here unit codes) and their Malayalam texts, for the Malayalam
-- display typeface. Kept outside the program; it only reads them.
CREATE TABLE IF NOT EXISTS Dictionary_Master (
  dict_eng_Name VARCHAR(100) NOT NULL,
  dict_mal_Name VARCHAR(255) DEFAULT NULL,
  PRIMARY KEY (dict_eng_Name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
