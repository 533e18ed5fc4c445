-- SPDX-FileCopyrightText: 2026 The com_Tolvane_Exam authors
-- SPDX-License-Identifier: MIT

-- The two tables of the host's database that the examination item picker reads.

-- The HIS order codes each instrument runs.
CREATE TABLE Lis_InstOrder (
    InstId INTEGER NOT NULL,
    HisOrderCode VARCHAR(20) NOT NULL,
    PRIMARY KEY (InstId, HisOrderCode)
);

CREATE INDEX Lis_InstOrder_HisOrderCode ON Lis_InstOrder (HisOrderCode);

-- The examination items of each order code; OrderNo is the display order.
CREATE TABLE Ris_OrderToItem (
    HisOrderCode VARCHAR(20) NOT NULL,
    ExamName VARCHAR(100) NOT NULL,
    OrderNo INTEGER NOT NULL,
    PRIMARY KEY (HisOrderCode, OrderNo)
);
