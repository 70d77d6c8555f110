-- Geography, classification and field-staff masters.

-- One row per district, shared by all units; found by code alone.
CREATE TABLE IF NOT EXISTS districtmaster (
  district_code VARCHAR(20) NOT NULL,
  district_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (district_code),
  KEY ix_districtmaster_name (district_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per thaluk of a district, kept per unit. The agent load names a
-- thaluk by its code alone.
CREATE TABLE IF NOT EXISTS thalukmaster (
  unit_code VARCHAR(20) NOT NULL,
  thaluk_code VARCHAR(20) NOT NULL,
  thaluk_name VARCHAR(100) NULL DEFAULT NULL,
  thaluk_district_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, thaluk_code),
  KEY ix_thalukmaster_code (thaluk_code),
  KEY ix_thalukmaster_district (thaluk_district_code, thaluk_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per panchayath of a thaluk, kept per unit; its district is its thaluk's.
CREATE TABLE IF NOT EXISTS panchayathmaster (
  unit_code VARCHAR(20) NOT NULL,
  panchayath_code VARCHAR(20) NOT NULL,
  panchayath_name VARCHAR(100) NULL DEFAULT NULL,
  panchayath_thaluk_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, panchayath_code),
  KEY ix_panchayathmaster_code (panchayath_code),
  KEY ix_panchayathmaster_thaluk (panchayath_thaluk_code, panchayath_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per religion, shared by all units; the code is typed and identifies
-- the religion (edits and the agent load find it by code).
CREATE TABLE IF NOT EXISTS religionmaster (
  religion_code VARCHAR(20) NOT NULL,
  religion_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (religion_code),
  KEY ix_religionmaster_name (religion_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per caste of a religion, shared by all units; the code identifies
-- the caste over the whole table, without its religion.
CREATE TABLE IF NOT EXISTS castemaster (
  caste_code VARCHAR(20) NOT NULL,
  caste_name VARCHAR(100) NULL DEFAULT NULL,
  caste_religion_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (caste_code),
  KEY ix_castemaster_religion (caste_religion_code, caste_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per agent type, shared by all units. An agent stores the position of
-- its type in the list of types as they were added: type_serial numbers the rows
-- in that order, and every reader of the list orders by it. Types are never
-- deleted. The type code is typed and not a key.
CREATE TABLE IF NOT EXISTS agenttypemaster (
  type_serial INT NOT NULL AUTO_INCREMENT,
  type_code VARCHAR(20) NULL DEFAULT NULL,
  type_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (type_serial)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A database made before the insertion key: its rows are numbered in the order
-- they were stored, which is the order they were added.
ALTER TABLE agenttypemaster ADD COLUMN IF NOT EXISTS type_serial INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;

-- One row per agent character (codes 1, 2, 3 ..., whole numbers, so that 10
-- follows 9). The letters that agents carry in agent_character are a convention
-- and are not codes of this table.
CREATE TABLE IF NOT EXISTS circ_agentcharacter (
  char_code INT NOT NULL,
  char_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (char_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- A database made when the codes were text.
ALTER TABLE circ_agentcharacter MODIFY COLUMN char_code INT NOT NULL;

-- One row per bureau of a unit. Areas and the agent load join a bureau by its
-- code alone.
CREATE TABLE IF NOT EXISTS bureaumaster (
  unit_code VARCHAR(20) NOT NULL,
  bureau_code VARCHAR(20) NOT NULL,
  bureau_name VARCHAR(100) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, bureau_code),
  KEY ix_bureaumaster_code (bureau_code),
  KEY ix_bureaumaster_name (unit_code, bureau_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Areas of a bureau (an agent's agent_area_code), one row per area, without a
-- unit: the area is scoped by its bureau and its code is unique over the table.
-- Not to be confused with area_master, the sub-areas of a unit and product.
CREATE TABLE IF NOT EXISTS areamaster (
  area_code VARCHAR(20) NOT NULL,
  area_name VARCHAR(100) NULL DEFAULT NULL,
  area_bureau_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (area_code),
  KEY ix_areamaster_bureau (area_bureau_code, area_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- Sub-areas of a unit and product (an agent detail row's agent_area), used by
-- the seven-day print orders. Codes come from the unit's series "SA_" + unit
-- and an edit finds the row by code alone, so a code is unique over all units.
CREATE TABLE IF NOT EXISTS area_master (
  unit_code VARCHAR(20) NOT NULL,
  area_code VARCHAR(20) NOT NULL,
  area_name VARCHAR(100) NULL DEFAULT NULL,
  area_product_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (area_code),
  KEY ix_area_master_unit (unit_code, area_product_code, area_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per assistant manager, found by unit and typed code. mgr_edition is
-- the unit the manager looks after, which may differ from the unit the row
-- was created in; the screen lists managers by mgr_edition.
CREATE TABLE IF NOT EXISTS circ_asstmanager (
  unit_code VARCHAR(20) NOT NULL,
  mgr_code VARCHAR(20) NOT NULL,
  mgr_name VARCHAR(100) NULL DEFAULT NULL,
  mgr_edition VARCHAR(20) NULL DEFAULT NULL,
  mgr_product_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, mgr_code),
  KEY ix_circ_asstmanager_edition (mgr_edition, mgr_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per field inspector of a unit and product; codes from the unit's
-- series "INSP_" + unit. The name is kept unique over the whole table.
-- ins_unit_code is the unit chosen for the inspector on the record screen.
CREATE TABLE IF NOT EXISTS fieldinspector (
  unit_code VARCHAR(20) NOT NULL,
  ins_code VARCHAR(20) NOT NULL,
  ins_short_code VARCHAR(10) NULL DEFAULT NULL,
  ins_name VARCHAR(100) NULL DEFAULT NULL,
  ins_add1 VARCHAR(200) NULL DEFAULT NULL,
  ins_add2 VARCHAR(200) NULL DEFAULT NULL,
  ins_add3 VARCHAR(200) NULL DEFAULT NULL,
  ins_phone VARCHAR(50) NULL DEFAULT NULL,
  ins_unit_code VARCHAR(20) NULL DEFAULT NULL,
  ins_product_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, ins_code),
  KEY ix_fieldinspector_product (unit_code, ins_product_code, ins_name),
  KEY ix_fieldinspector_code (ins_code),
  KEY ix_fieldinspector_name (ins_name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per field promoter of a unit and product, working under the field
-- inspector promoter_ins_code. The typed code stands on one row of the whole
-- table; agents and insurance enrolments carry it.
CREATE TABLE IF NOT EXISTS fieldpromoter (
  unit_code VARCHAR(20) NOT NULL,
  promoter_code VARCHAR(20) NOT NULL,
  promoter_short_code VARCHAR(10) NULL DEFAULT NULL,
  promoter_name VARCHAR(100) NULL DEFAULT NULL,
  promoter_add1 VARCHAR(200) NULL DEFAULT NULL,
  promoter_add2 VARCHAR(200) NULL DEFAULT NULL,
  promoter_add3 VARCHAR(200) NULL DEFAULT NULL,
  promoter_phone VARCHAR(50) NULL DEFAULT NULL,
  promoter_ins_code VARCHAR(20) NULL DEFAULT NULL,
  promoter_product_code VARCHAR(20) NULL DEFAULT NULL,
  created_by INT NULL DEFAULT NULL,
  created_date DATE NULL DEFAULT NULL,
  created_time TIME NULL DEFAULT NULL,
  modified_by INT NULL DEFAULT NULL,
  modified_date DATE NULL DEFAULT NULL,
  modified_time TIME NULL DEFAULT NULL,
  PRIMARY KEY (promoter_code),
  KEY ix_fieldpromoter_product (unit_code, promoter_product_code, promoter_name),
  KEY ix_fieldpromoter_inspector (unit_code, promoter_ins_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per region of a unit (an agent's agent_region). Rows come from
-- outside; only these three columns are read.
CREATE TABLE IF NOT EXISTS circ_region (
  unit_code VARCHAR(20) NOT NULL,
  region_code VARCHAR(20) NOT NULL,
  region_name VARCHAR(100) NULL DEFAULT NULL,
  PRIMARY KEY (unit_code, region_code),
  KEY ix_circ_region_code (region_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
