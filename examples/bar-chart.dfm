object BarChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Revenue by quarter, services in front'
    Header.Font.Size = 12
    Footer.Visible = False
    RightAxis.Visible = False
    TopAxis.Visible = False
    BottomAxis.Options = [aoAutoMinimum, aoAutoMaximum, aoLabels, aoGrid]
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 350
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Revenue'
  end
  object Hardware: TPXBarChart
    Panel = ChartPanel1
    Caption = 'Hardware'
    Color = 12028956
    Group = 1
    GroupStyle = gsStacked
    BarSizePct = 60
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        Caption = 'Q1'
        Value = 120.0
      end
      item
        Caption = 'Q2'
        Value = 135.0
      end
      item
        Caption = 'Q3'
        Value = 150.0
      end
      item
        Caption = 'Q4'
        Value = 110.0
      end
      item
        Caption = 'Q5'
        Value = 160.0
      end
      item
        Caption = 'Q6'
        Value = 175.0
      end>
  end
  object Software: TPXBarChart
    Panel = ChartPanel1
    Caption = 'Software'
    Color = 955647
    Group = 1
    GroupStyle = gsStacked
    BarSizePct = 60
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    Values = <
      item
        Caption = 'Q1'
        Value = 80.0
      end
      item
        Caption = 'Q2'
        Value = 95.0
      end
      item
        Caption = 'Q3'
        Value = 70.0
      end
      item
        Caption = 'Q4'
        Value = 120.0
      end
      item
        Caption = 'Q5'
        Value = 130.0
      end
      item
        Caption = 'Q6'
        Value = 140.0
      end>
  end
  object Services: TPXBarChart
    Panel = ChartPanel1
    Caption = 'Services'
    Color = 3120172
    BarSizePct = 25
    BarStyle = brGradient
    Options = [coShowInLegend, coSingleValues, coValueLabels, coSelectable, coSelectionColor, coSelectionPen]
    ValueLabelStyle = tsValue
    Values = <
      item
        Caption = 'Q1'
        Value = 40.0
      end
      item
        Caption = 'Q2'
        Value = 35.0
      end
      item
        Caption = 'Q3'
        Value = 60.0
      end
      item
        Caption = 'Q4'
        Value = 55.0
      end
      item
        Caption = 'Q5'
        Value = 45.0
      end
      item
        Caption = 'Q6'
        Value = 70.0
      end>
  end
end
