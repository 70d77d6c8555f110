-- Organisation and product masters: units, departments, products, schemes and
-- their combinations with rates, account heads, banks, payment types, holidays
-- and bonus dates.

-- One row per unit (publishing centre). unit_priority orders unit lists;
-- unit_app_circ 0 means the unit works with circulation. Both are set outside
-- the program, so a unit added on screen takes the defaults.
CREATE TABLE IF NOT EXISTS unitmaster (
  unit_code VARCHAR(20) NOT NULL,
  unit_name VARCHAR(100) NULL DEFAULT NULL,
  unit_priority INT NOT NULL DEFAULT 0,
  unit_app_circ TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code),
  KEY ix_unitmaster_priority (unit_priority),
  KEY ix_unitmaster_name (unit_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per department, shared by all units; codes from the series "DEPT_NO".
CREATE TABLE IF NOT EXISTS departmentmaster (
  dept_code VARCHAR(20) NOT NULL,
  dept_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (dept_code),
  KEY ix_departmentmaster_name (dept_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per product, shared by all units. product_priority orders the
-- products (and the daily's allocation of money to open debits);
-- product_isvisible 0 offers the product in the product lists. Both are set
-- outside the program.
CREATE TABLE IF NOT EXISTS productmaster (
  product_code VARCHAR(20) NOT NULL,
  product_name VARCHAR(100) NULL DEFAULT NULL,
  product_priority INT NOT NULL DEFAULT 0,
  product_isvisible TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (product_code),
  KEY ix_productmaster_priority (product_priority)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per scheme (sale, free, ...), shared by all units; codes such as
-- "SCH00000001" from the series "scheme_no". General-receipt purposes live in
-- circ_scheme, a different table with the same column names.
CREATE TABLE IF NOT EXISTS schememaster (
  scheme_code VARCHAR(20) NOT NULL,
  scheme_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (scheme_code),
  KEY ix_schememaster_name (scheme_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per product and scheme pair with its rate per copy; comb_code (series
-- "COMB_NO") is the scheme code that agents, amendments, receipts and bills carry.
-- Combinations are shared by all units: unit_code only records where the row
-- was added, and readers look rows up by code. comb_use_flag is set outside the program.
CREATE TABLE IF NOT EXISTS schemecombination (
  unit_code VARCHAR(20) NULL DEFAULT NULL,
  comb_code VARCHAR(20) NOT NULL,
  comb_scheme_code VARCHAR(20) NULL DEFAULT NULL,
  comb_product_code VARCHAR(20) NULL DEFAULT NULL,
  comb_combination VARCHAR(255) NULL DEFAULT NULL,
  comb_rate DECIMAL(18,6) NULL DEFAULT NULL,
  comb_use_flag TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (comb_code),
  KEY ix_schemecombination_product (comb_product_code, comb_scheme_code),
  KEY ix_schemecombination_unit (unit_code, comb_product_code, comb_scheme_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per journal-entry head (codes "JE" and five digits from the series
-- "JE_CODE", one series for all units). ac_dr_cr: 0 debit head, 1 credit head.
-- ac_aff_sec 1: journals on the head count in the security deposit; it is set
-- outside the program. unit_code records where the head was added; readers
-- look heads up by code alone.
CREATE TABLE IF NOT EXISTS accountheads (
  unit_code VARCHAR(20) NULL DEFAULT NULL,
  ac_code VARCHAR(20) NOT NULL,
  ac_name VARCHAR(100) NULL DEFAULT NULL,
  ac_dept_code VARCHAR(20) NULL DEFAULT NULL,
  ac_dr_cr TINYINT NOT NULL DEFAULT 0,
  ac_aff_sec TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (ac_code),
  KEY ix_accountheads_dept (ac_dept_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per bank branch, one list for all units; the same bank name may
-- stand on several rows with different locations.
CREATE TABLE IF NOT EXISTS bankmaster (
  bank_code VARCHAR(20) NOT NULL,
  bank_name VARCHAR(100) NULL DEFAULT NULL,
  bank_location VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (bank_code),
  KEY ix_bankmaster_name (bank_name, bank_location)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per mode of payment. Documents store the position of the mode in
-- ascending payment_code order (0 cash, 1 cheque, 2 demand draft), not the code.
CREATE TABLE IF NOT EXISTS paymenttype (
  payment_code VARCHAR(20) NOT NULL,
  payment_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (payment_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per holiday of a unit and product. holiday_aff_rec 1: an office
-- holiday (no receipts dated); 0: the product is not published that day.
-- Every save deletes and re-inserts the unit and product's rows, so the rows
-- carry only the latest save's created_* columns. holiday_date is a DATE:
-- it is written "yyyy/mm/dd" and compared as "yyyy-mm-dd", and both are the same day to it.
CREATE TABLE IF NOT EXISTS holiday_master (
  unit_code VARCHAR(20) NOT NULL,
  product_code VARCHAR(20) NOT NULL,
  holiday_date DATE NOT NULL,
  holiday_desc VARCHAR(200) NULL DEFAULT '',
  holiday_aff_rec TINYINT NOT NULL DEFAULT 0,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, product_code, holiday_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- The daily's three bonus dates of each month, one row per month for all units:
-- unit_code only records where the row was added. A change rewrites the three
-- dates only, so there are no modified_* columns.
CREATE TABLE IF NOT EXISTS circ_dlybonusdate (
  unit_code VARCHAR(20) NULL DEFAULT NULL,
  bonus_month INT NOT NULL,
  bonus_year INT NOT NULL,
  bonus_first_date DATE NULL DEFAULT NULL,
  bonus_second_date DATE NULL DEFAULT NULL,
  bonus_third_date DATE NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (bonus_year, bonus_month)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
