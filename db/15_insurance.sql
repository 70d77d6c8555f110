-- Readers' insurance: enrolments taken through agents and their insured persons.

-- One row per enrolment. The enrolment code is unique over all units, because
-- insured persons are found by the code alone. Rows are never deleted and have no
-- cancel flag; an edit rewrites the row and sets the modified_* columns.
-- The enrolment dates and the audit dates are written as "yyyy/mm/dd"; they are
-- DATE columns, which take that form as well as "yyyy-mm-dd".
-- ins_printed is 1 once the enrolment has been printed.
CREATE TABLE IF NOT EXISTS insurance (
  unit_code VARCHAR(20) NOT NULL,
  ins_agent_serialno VARCHAR(20) DEFAULT NULL,
  ins_date DATE DEFAULT NULL,
  ins_code VARCHAR(30) NOT NULL,
  ins_from_date DATE DEFAULT NULL,
  ins_to_date DATE DEFAULT NULL,
  ins_sub_name VARCHAR(100) DEFAULT NULL,
  ins_sub_add1 VARCHAR(100) DEFAULT NULL,
  ins_sub_add2 VARCHAR(100) DEFAULT NULL,
  ins_sub_add3 VARCHAR(100) DEFAULT NULL,
  ins_sub_pin VARCHAR(20) DEFAULT NULL,
  ins_sub_phone VARCHAR(50) DEFAULT NULL,
  ins_sub_qual VARCHAR(100) DEFAULT NULL,
  ins_sub_occupation VARCHAR(100) DEFAULT NULL,
  ins_sub_mem_nos INT DEFAULT NULL,
  ins_sub_income DECIMAL(18,6) DEFAULT NULL,
  ins_agent_code VARCHAR(20) DEFAULT NULL,
  ins_total_amt DECIMAL(18,6) DEFAULT NULL,
  ins_agent_location VARCHAR(100) DEFAULT NULL,
  ins_agent_phone VARCHAR(50) DEFAULT NULL,
  ins_promoter VARCHAR(20) DEFAULT NULL,
  ins_alt_promoter VARCHAR(20) DEFAULT NULL,
  -- 0 direct, 1 agent, 2 promoter, 3 inspector
  ins_join_type INT DEFAULT NULL,
  -- 1 for a new subscriber
  ins_new TINYINT NOT NULL DEFAULT 0,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  modified_by INT DEFAULT NULL,
  modified_date DATE DEFAULT NULL,
  modified_time TIME DEFAULT NULL,
  ins_printed TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (unit_code, ins_code),
  UNIQUE KEY uq_insurance_code (ins_code),
  KEY ix_insurance_agent (unit_code, ins_agent_code, ins_date),
  KEY ix_insurance_day (unit_code, ins_date),
  KEY ix_insurance_promoter (ins_promoter)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;

-- One row per insured person of an enrolment, numbered 1 to 9 in itrans_slno
-- without gaps. An edit of the enrolment deletes its persons and inserts them
-- again. itrans_gender: 1 male, 2 female, 0 not set; itrans_relation: 1 father
-- to 14 sister-in-law, 0 none.
CREATE TABLE IF NOT EXISTS insurancetrans (
  unit_code VARCHAR(20) DEFAULT NULL,
  itrans_ins_code VARCHAR(30) NOT NULL,
  itrans_name VARCHAR(100) DEFAULT NULL,
  itrans_age INT DEFAULT NULL,
  itrans_gender INT DEFAULT NULL,
  itrans_nominee_name VARCHAR(100) DEFAULT NULL,
  itrans_relation INT DEFAULT NULL,
  itrans_acc_premium DECIMAL(18,6) DEFAULT NULL,
  itrans_marriage_premium DECIMAL(18,6) DEFAULT NULL,
  itrans_edu_premium DECIMAL(18,6) DEFAULT NULL,
  itrans_ph_premium DECIMAL(18,6) DEFAULT NULL,
  itrans_road_acc_premium DECIMAL(18,6) DEFAULT NULL,
  itrans_slno INT NOT NULL,
  created_by INT DEFAULT NULL,
  created_date DATE DEFAULT NULL,
  created_time TIME DEFAULT NULL,
  PRIMARY KEY (itrans_ins_code, itrans_slno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
